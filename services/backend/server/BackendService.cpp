#include "services/backend/server/BackendService.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "services/backend/server/JsonBody.h"

namespace carom {
namespace {

using nlohmann::json;

// How long a request may take to arrive and its answer to go out.
constexpr int kTransferSeconds = 10;

bool isLoopback(const std::string& host) { return host == "localhost" || host == "::1" || host.starts_with("127."); }

std::int64_t unixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void send(httplib::Response& response, const BackendAnswer& answer) {
  response.status = answer.status;
  response.set_content(answer.body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

std::string bearerToken(const httplib::Request& request) {
  const std::string header = request.get_header_value("Authorization");
  constexpr std::string_view kScheme = "Bearer ";
  return header.starts_with(kScheme) ? header.substr(kScheme.size()) : std::string();
}

}  // namespace

BackendService::BackendService(BackendStore& store, BackendServiceOptions options, LogLine log)
    : options_(std::move(options)), log_(std::move(log)), requests_(store, unixNow) {}

BackendService::~BackendService() { stop(); }

bool BackendService::bind() {
  const bool secure = !options_.certificateFile.empty() && !options_.keyFile.empty();
  if (!secure && !isLoopback(options_.host)) {
    log_("refusing to serve plain HTTP on " + options_.host + ": give a certificate and key, or a loopback address");
    return false;
  }
  if (secure) {
    server_ = std::make_unique<httplib::SSLServer>(options_.certificateFile.c_str(), options_.keyFile.c_str());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  if (!server_->is_valid()) {
    log_("cannot load the certificate or key");
    return false;
  }
  route();
  port_ = options_.port == 0 ? server_->bind_to_any_port(options_.host) : options_.port;
  if (port_ <= 0 || (options_.port != 0 && !server_->bind_to_port(options_.host, options_.port))) {
    log_("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    port_ = 0;
    return false;
  }
  log_(std::string("listening on ") + (secure ? "https://" : "http://") + options_.host + ":" + std::to_string(port_));
  return true;
}

void BackendService::run() {
  if (server_) server_->listen_after_bind();
}

bool BackendService::isRunning() const { return server_ && server_->is_running(); }

void BackendService::stop() {
  if (server_) server_->stop();
}

void BackendService::route() {
  httplib::Server& server = *server_;
  server.set_payload_max_length(options_.maxBodyBytes);
  server.set_read_timeout(kTransferSeconds, 0);
  server.set_write_timeout(kTransferSeconds, 0);
  if (options_.keepAliveSeconds > 0) {
    server.set_keep_alive_timeout(options_.keepAliveSeconds);
  } else {
    // One answer per connection. The keep-alive wait also bounds the first request's arrival, and
    // at zero a request a few milliseconds late went unanswered.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(kTransferSeconds);
  }
  // An answer's head and body go out as separate writes: without this, each waits on the peer's
  // delayed acknowledgement.
  server.set_tcp_nodelay(true);
  server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    log_(request.method + " " + request.path + " " + std::to_string(response.status));
  });
  // A body declared over the cap is refused from its headers, before a byte of it is read.
  server.set_pre_routing_handler(
      [max = options_.maxBodyBytes](const httplib::Request& request, httplib::Response& response) {
        const std::string declared = request.get_header_value("Content-Length");
        if (declared.empty() || std::strtoull(declared.c_str(), nullptr, 10) <= max) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        send(response, BackendAnswer::error(413, "request", "TOO_LARGE"));
        response.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
      });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // httplib's own refusals (413 for a body over the cap, 404 for an unknown path) get a JSON body too.
    if (response.body.empty()) send(response, BackendAnswer::error(response.status, "request", "REFUSED"));
  });
  server.set_exception_handler(
      [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
        std::string what = "unknown";
        try {
          std::rethrow_exception(failure);
        } catch (const std::exception& error) {
          what = error.what();
        } catch (...) {
        }
        log_("failure in " + request.path + ": " + what);
        send(response, BackendAnswer::error(503, "service", "UNAVAILABLE"));
      });

  server.Get("/health", [](const httplib::Request&, httplib::Response& response) {
    send(response, BackendAnswer{200, {{"available", true}}});
  });
  // Trusted time for the game's clock: the Unix time in seconds, as plain text.
  server.Get("/time", [](const httplib::Request&, httplib::Response& response) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::chrono::duration<double>(now).count());
    response.set_content(text, "text/plain");
  });

  // The caller's own address, in the page form the developer tools' address lookup reads.
  server.Get("/ip", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content("<html><head><title>Current IP Check</title></head><body>Current IP Address: " +
                             request.remote_addr + "</body></html>",
                         "text/html");
  });
  // Logs uploaded by developer builds.
  server.Put("/debug/log", [this](const httplib::Request& request, httplib::Response& response) {
    const std::optional<json> body = JsonBody::object(request.body);
    send(response, body ? requests_.submitDebugLog(*body) : BackendAnswer::error(400, "body", "MALFORMED"));
  });

  using Anonymous = BackendAnswer (BackendRequests::*)(const json&);
  const auto anonymous = [this, &server](const char* path, Anonymous handler) {
    server.Post(path, [this, handler](const httplib::Request& request, httplib::Response& response) {
      const std::optional<json> body = JsonBody::object(request.body);
      send(response, body ? (requests_.*handler)(*body) : BackendAnswer::error(400, "body", "MALFORMED"));
    });
  };
  anonymous("/auth/device", &BackendRequests::deviceAuthentication);
  anonymous("/auth/connect", &BackendRequests::connect);
  // The issue report uploads before any login may exist; the body cap bounds what one can send.
  anonymous("/support/submit", &BackendRequests::submitSupportData);

  using ForPlayer = std::function<BackendAnswer(const std::string& userId, const json& body)>;
  const auto forPlayer = [this, &server](const char* path, ForPlayer handler) {
    server.Post(path, [this, handler](const httplib::Request& request, httplib::Response& response) {
      const std::optional<std::string> userId = requests_.playerForToken(bearerToken(request));
      if (!userId) return send(response, BackendAnswer::error(401, "authentication", "NOT_AUTHORIZED"));
      const std::optional<json> body = JsonBody::object(request.body);
      send(response, body ? handler(*userId, *body) : BackendAnswer::error(400, "body", "MALFORMED"));
    });
  };
  forPlayer("/account", [this](const std::string& userId, const json&) { return requests_.accountDetails(userId); });
  forPlayer("/event", [this](const std::string& userId, const json& body) { return requests_.logEvent(userId, body); });
  forPlayer("/leaderboard/data",
            [this](const std::string&, const json& body) { return requests_.leaderboardData(body); });
  // The game's redeem form (URL-encoded, not JSON); the player is named by the session token, so a
  // code can be claimed only for one's own account. The uploaded game state is not kept.
  server.Post("/prod/redeem", [this](const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::string> userId = requests_.playerForToken(bearerToken(request));
    if (!userId) return send(response, BackendAnswer::error(401, "authentication", "NOT_AUTHORIZED"));
    httplib::Params fields;
    httplib::detail::parse_query_text(request.body, fields);
    const auto code = fields.find("supportid");
    send(response, requests_.redeemSupportCode(*userId, code == fields.end() ? std::string() : code->second));
  });
  forPlayer("/leaderboard/entries",
            [this](const std::string& userId, const json& body) { return requests_.leaderboardEntries(userId, body); });
}

}  // namespace carom
