#pragma once
// What every network test starts from: a fresh loopback server, the log captured, the clock at 0,
// and no request left over from the previous test.
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/net/Net.h"
#include "support/NetPump.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class NetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::Clock::reset();
        rt::Log::setEchoToStdout(false);
        tap_ = rt::Log::addTap([this](std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override {
        rt::Net::shutdown();
        rt::Net::setDefaultLimits(rt::NetLimits{});
        rt::Log::removeTap(tap_);
    }

    std::vector<std::string> linesContaining(std::string_view text) const {
        std::vector<std::string> found;
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

    test::TestHttpServer server_;
    std::vector<std::string> lines_;
    int tap_ = 0;
};
