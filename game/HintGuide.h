#pragma once
// What the hint-following player (the play script's `follow-hint`) is told of the game: the
// screen shown, where the pointing hand's fingertip is while it shows, whether something is
// carried, and, for the steps that show no hand by design, what the child is meant to touch then
// (each named with its screen and step, so a test can say which steps those are).
//
// The hand-less steps: the hub's way to an aisle (the list card, the side panel, the aisle's
// button); level 0 (the cart and its colour); the scale's key in levels 1 and 5; level 2 entirely
// (the toy, its close-up, each part onto its shadow); the wanted item of levels 6 and 7 and its way
// to the shopper; levels 10 and 11 entirely; and in the checkout each good carried onto the belt,
// the payment's choice, the code's digits, the cash pieces after the first and the done button.
//
// `choice` picks what the hand never shows: "cash" pays the checkout in cash, anything else by card.
#include "cls/ScreenManager.h"
#include "runtime/testing/HintPlayer.h"

#include <memory>
#include <string>

rt::HintGuide hintGuide(std::shared_ptr<cls::ScreenManager> screens, const std::string& choice = {});
