#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback HTTP server on 127.0.0.1 and a free port, for the network tests:
//   /files/<name>    the body put() stored under the name (404 without one)
//   /delay/<ms>/<name> the same after a pause
//   /silent          never answers (until the server stops)
//   /status/<code>   an empty answer of that status
//   /collect         records each posted body and answers 200
// It runs on a thread of its own; everything else in the tests stays on the test's thread.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get(R"(/files/(.+))",
                    [this](const httplib::Request& req, httplib::Response& res) { serve(req.matches[1], res); });
        server_.Get(R"(/delay/(\d+)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int ms = std::stoi(req.matches[1]);
            for (int i = 0; i < ms && !stopping_; i += 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            serve(req.matches[2], res);
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.status = 503;
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
        });
        server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            posted_.push_back(req.body);
            contentTypes_.push_back(req.get_header_value("Content-Type"));
            res.status = 200;
        });
        // Headers and body leave in one go, not held back for the client's delayed acknowledgement.
        server_.set_tcp_nodelay(true);
        // httplib logs an exchange after its answer's last byte has been written.
        server_.set_logger([this](const httplib::Request&, const httplib::Response&) {
            lastAnswered_ = std::chrono::steady_clock::now().time_since_epoch().count();
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void put(const std::string& name, std::string body, std::string type = "application/octet-stream") {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[name] = {std::move(body), std::move(type)};
    }
    int hits(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[name];
    }
    // When the last answer's last byte was written (the steady clock's epoch while none was).
    std::chrono::steady_clock::time_point lastAnswered() const {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastAnswered_.load()));
    }
    std::vector<std::string> posted() {
        std::lock_guard<std::mutex> lock(mutex_);
        return posted_;
    }
    std::vector<std::string> contentTypes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return contentTypes_;
    }

private:
    void serve(const std::string& name, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++hits_[name];
        auto it = files_.find(name);
        if (it == files_.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second.first, it->second.second.c_str());
    }

    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::chrono::steady_clock::rep> lastAnswered_{0};
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::pair<std::string, std::string>> files_;
    std::map<std::string, int> hits_;
    std::vector<std::string> posted_;
    std::vector<std::string> contentTypes_;
};
