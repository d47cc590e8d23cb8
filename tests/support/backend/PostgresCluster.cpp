/*
 * Sets up a private PostgreSQL server by running initdb and pg_ctl through the shell. The
 * constructor stops at the first step that fails and leaves a reason, and the connection string is
 * set only once the server runs, so freshDatabase() needs a ready cluster.
 */
#include "tests/support/backend/PostgresCluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace carom {
namespace {

bool runningAsRoot() { return geteuid() == 0; }

}  // namespace

std::filesystem::path PostgresCluster::serverPrograms() {
  const std::filesystem::path root = "/usr/lib/postgresql";
  std::error_code error;
  if (!std::filesystem::is_directory(root, error)) return {};
  std::filesystem::path best;
  for (const auto& version : std::filesystem::directory_iterator(root, error)) {
    if (std::filesystem::exists(version.path() / "bin" / "initdb") && version.path() > best) best = version.path();
  }
  return best.empty() ? best : best / "bin";
}

int PostgresCluster::run(const std::string& command) const {
  const std::string asUser = runningAsRoot() ? "runuser -u postgres -- " : "";
  // Gives 0 on success; the output of each command is appended to setup.log in the scratch folder.
  return std::system((asUser + command + " >>" + (scratch_.path() / "setup.log").string() + " 2>&1").c_str());
}

PostgresCluster::PostgresCluster() : programs_(serverPrograms()) {
  if (programs_.empty()) {
    reason_ = "no PostgreSQL server programs (initdb) on this machine";
    return;
  }
  if (scratch_.path().empty()) {
    reason_ = "no scratch folder";
    return;
  }
  if (runningAsRoot()) {
    const passwd* user = getpwnam("postgres");
    // Root made the scratch folder, so the postgres user must own it before initdb can write
    // there.
    if (user == nullptr || chown(scratch_.path().c_str(), user->pw_uid, user->pw_gid) != 0) {
      reason_ = "no postgres user to run the cluster as";
      return;
    }
  }
  const std::string folder = scratch_.path().string();
  const std::string data = folder + "/data";
  if (run("'" + (programs_ / "initdb").string() + "' -D '" + data +
          "' -A trust -U carom --no-sync --no-instructions -E UTF8") != 0) {
    reason_ = "initdb failed";
    return;
  }
  // No TCP listener: the socket in the scratch folder is the only way in.
  if (run("'" + (programs_ / "pg_ctl").string() + "' -D '" + data + "' -l '" + folder + "/server.log' -w -t 60 " +
          "-o \"-k '" + folder + "' -c listen_addresses='' -F\" start") != 0) {
    reason_ = "the PostgreSQL server did not start";
    return;
  }
  // With -w, pg_ctl has already waited, for up to 60 seconds, until the server was ready.
  started_ = true;
  connectionString_ = "host=" + folder + " dbname=postgres user=carom";
}

PostgresCluster::~PostgresCluster() {
  // The server has to stop before scratch_, destroyed after this body, removes its files.
  // Immediate mode skips the clean shutdown, as the data is thrown away.
  if (started_) {
    run("'" + (programs_ / "pg_ctl").string() + "' -D '" + (scratch_.path() / "data").string() +
        "' -m immediate -w -t 60 stop");
  }
}

}  // namespace carom

namespace carom {

std::string PostgresCluster::freshDatabase() {
  // Counts up before use: the first database is carom_test_1, and no name repeats within a
  // cluster.
  const std::string name = "carom_test_" + std::to_string(++databases_);
  PGconn* connection = PQconnectdb(connectionString_.c_str());
  PQclear(PQexec(connection, ("CREATE DATABASE " + name).c_str()));
  PQfinish(connection);
  return "host=" + scratch_.path().string() + " dbname=" + name + " user=carom";
}

}  // namespace carom
