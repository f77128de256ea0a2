#pragma once
// Every progress test runs on a fresh in-memory store made current, and reads the literal keys
// back through the store's JSON listing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        eng::Log::clear();
        eng::Prefs::openInMemory();
    }
    void TearDown() override { eng::Prefs::close(); }

    static eng::Prefs& store() { return eng::Prefs::current(); }
    static nlohmann::json stored() { return store().toJson(); }
};
