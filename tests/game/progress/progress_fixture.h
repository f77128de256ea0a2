#pragma once
// Every progress test runs on a fresh in-memory store made current, and reads the literal keys
// back through the store's JSON listing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "tests/support/fresh_engine.h"

class ProgressTest : public FreshEngine {
  protected:
    void SetUp() override { eng::Prefs::openInMemory(); }

    static eng::Prefs& store() { return eng::Prefs::current(); }
    static nlohmann::json stored() { return store().toJson(); }
};
