#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/backend/LoopbackBackend.h"
#include "tests/support/backend/PostgresCluster.h"

namespace carom {

// Runs a suite once over each store the backend has: SQLite, and PostgreSQL in a throwaway
// cluster (skipped where this machine has no PostgreSQL server). Each test gets its own backend
// on a free loopback port over an empty store.
class BackendStoresFixture : public ::testing::TestWithParam<std::string> {
 protected:
  static void TearDownTestSuite() { cluster_.reset(); }

  void SetUp() override {
    std::string connection;
    if (GetParam() == "PostgreSQL") {
      if (!cluster_) cluster_ = std::make_unique<PostgresCluster>();
      if (!cluster_->ready()) GTEST_SKIP() << cluster_->reason();
      connection = cluster_->freshDatabase();
    }
    backend = std::make_unique<LoopbackBackend>(connection);
    ASSERT_TRUE(backend->running());
  }

  std::unique_ptr<LoopbackBackend> backend;

 private:
  static inline std::unique_ptr<PostgresCluster> cluster_;
};

#define CAROM_OVER_BOTH_STORES(Suite)                                                                          \
  INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values(std::string("SQLite"), std::string("PostgreSQL")), \
                           [](const ::testing::TestParamInfo<std::string>& info) { return info.param; })

}  // namespace carom
