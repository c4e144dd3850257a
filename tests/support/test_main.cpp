// Test entry point: a failed engine assert becomes a test failure instead of an abort.
#include <gtest/gtest.h>

#include "engine/core/assert.hpp"
#include "engine/store/key_value_store.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::SetAssertHandler([](const char* expr, const std::string& message, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "assert failed: " << message << " (" << expr << ")";
  });
  // No test touches the player's saved values: the store lives in memory unless a test opens a file.
  engine::store::SetCurrent(engine::store::KeyValueStore::OpenInMemory());
  return RUN_ALL_TESTS();
}
