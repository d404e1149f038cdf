#pragma once
// The dialogs' tests: the game's screen manager alone on a headless stage (or the whole game
// through Main), every line kept in order (the headless platform's link and exit records
// included, so a test can tell what came before a link opened), and the links the platform took.
#include "cls/ScreenManager.h"
#include "cls/data/AppConfig.h"
#include "cls/data/Repository.h"
#include "cls/data/Settings.h"
#include "runtime/app/Runtime.h"
#include "runtime/app/headless/Recorder.h"
#include "runtime/core/Log.h"
#include "support/GameFixture.h"

#include <string>
#include <vector>

namespace promptstest {

class PromptsTest : public testsupport::GameTest {
  protected:
    explicit PromptsTest(bool draw = false) : GameTest({.draw = draw}) {}

    void SetUp() override {
        GameTest::SetUp();
        tap_ = rt::Log::addTap([this](std::string_view l) { all.emplace_back(l); });
        recorder().clear();
    }
    void TearDown() override {
        rt::Log::removeTap(tap_);
        GameTest::TearDown();
    }

    // The screen manager alone, with what AppInfo would have stored.
    void startManager() {
        cls::data::Repository::STAGE_REF = &engine.stage();
        cls::data::Repository::STAGE_WIDTH = engine.stage().stageWidth();
        cls::data::Repository::STAGE_HEIGHT = engine.stage().stageHeight();
        cls::data::AppConfig::STAGE_WIDTH = engine.stage().stageWidth();
        cls::data::AppConfig::STAGE_HEIGHT = engine.stage().stageHeight();
        manager = rt::make<cls::ScreenManager>();
        engine.stage().addChild(manager);
        setScopes([this] { return manager->scopes(); });
        lines.clear();
        all.clear();
    }

    static rt::headless::Recorder& recorder() { return *rt::Runtime::current().recorder(); }
    static std::vector<std::string> openedLinks() {
        std::vector<std::string> out;
        for (const auto& l : recorder().links()) out.push_back(l.url);
        return out;
    }
    // The lines of `all` that start with one of the prefixes, in order.
    std::vector<std::string> allStarting(std::initializer_list<std::string_view> prefixes) const {
        return startingWith(all, prefixes);
    }

    // Every line, the headless platform's too.
    std::vector<std::string> all;

  private:
    int tap_ = -1;
};

} // namespace promptstest
