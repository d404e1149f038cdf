/*
 * Keeps doubles by name behind the Animatable interface, so a test can read back what the engine
 * wrote. The set of names is fixed by make: setNumber changes a known name and refuses any other.
 */
#pragma once
// A tiny Animatable: named numbers, nothing else.
#include "runtime/core/Animatable.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

class Probe : public rt::Animatable {
  public:
    static std::shared_ptr<Probe> make(std::initializer_list<std::pair<const std::string, double>> values = {
                                           {"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}}) {
        auto p = std::make_shared<Probe>();
        p->values_ = values;
        return p;
    }
    std::optional<double> getNumber(std::string_view name) const override {
        auto it = values_.find(name);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool setNumber(std::string_view name, double value) override {
        auto it = values_.find(name);
        if (it == values_.end()) return false;
        it->second = value;
        return true;
    }
    double operator[](std::string_view name) const { return values_.find(name)->second; }

  private:
    // std::less<> lets find take a string_view directly, without building a std::string for each
    // lookup.
    std::map<std::string, double, std::less<>> values_;
};
