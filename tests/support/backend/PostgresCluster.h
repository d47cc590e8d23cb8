#pragma once

#include <filesystem>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace carom {

// A throwaway PostgreSQL cluster in a scratch folder, reached only through a unix socket in that
// folder (no TCP port at all). PostgreSQL refuses to run as root, so under root it runs as the
// "postgres" user. Stopped and removed when this goes. ready() is false when this machine has no
// PostgreSQL server programs or the cluster would not start.
class PostgresCluster {
 public:
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  bool ready() const { return started_; }
  const std::string& connectionString() const { return connectionString_; }
  // A new empty database in the cluster and the connection string that reaches it.
  std::string freshDatabase();
  // Why the cluster is not ready.
  const std::string& reason() const { return reason_; }

  // The folder of initdb and pg_ctl; empty when none is installed.
  static std::filesystem::path serverPrograms();

 private:
  int run(const std::string& command) const;

  ScratchFolder scratch_;
  std::filesystem::path programs_;
  std::string connectionString_;
  std::string reason_;
  bool started_ = false;
  int databases_ = 0;
};

}  // namespace carom
