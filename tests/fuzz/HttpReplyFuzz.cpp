// Fuzz target of the HTTP client's reply parser: a server of the target's own on 127.0.0.1
// answers each request with the input (after its first byte), cut into pieces of the size the
// first byte picks, then closes; the client reads the status line and header, the body (by
// Content-Length, chunked, or until the close), undoes gzip or deflate, and must end every
// request with exactly one data or error report. Redirects are only reported, never followed,
// so no other address is ever reached.
//
// The server thread never touches collected memory: it answers from a plain copy of the input.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "FuzzInput.h"
#include "gcore/MainLoop.h"
#include "libs/AsyncHttp.h"
#include "libs/HttpError.h"
#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/Trace.h"

namespace {

// c-glue: the server thread's reply and socket calls; it holds no collected pointer.
struct Server {
    int listenFd = -1;
    int port = 0;
    std::mutex lock;
    std::string reply;       // what the next connection is answered
    std::size_t step = 0;    // bytes per write
    std::thread thread;

    void start() {
        listenFd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listenFd, 64) != 0) std::abort();
        socklen_t len = sizeof a;
        getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        thread = std::thread([this] { loop(); });
        thread.detach();
    }

    void loop() {
        for (;;) {
            int fd = accept(listenFd, nullptr, nullptr);
            if (fd < 0) continue;
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // The request head, up to its blank line (the client sends no body here).
            std::string head;
            char buf[1024];
            while (head.find("\r\n\r\n") == std::string::npos) {
                pollfd p{fd, POLLIN, 0};
                if (poll(&p, 1, 2000) <= 0) break;
                ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<std::size_t>(n));
            }
            std::string out;
            std::size_t s;
            {
                std::lock_guard<std::mutex> g(lock);
                out = reply;
                s = step;
            }
            for (std::size_t at = 0; at < out.size(); at += s)
                if (send(fd, out.data() + at, std::min(s, out.size() - at), MSG_NOSIGNAL) < 0) break;
            shutdown(fd, SHUT_WR);
            // Wait for the client to close, so the reply's end is read as the peer closing.
            pollfd p{fd, POLLIN, 0};
            while (poll(&p, 1, 2000) > 0 && recv(fd, buf, sizeof buf, 0) > 0) {
            }
            close(fd);
        }
    }
};

Server* server = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzinput::start();
    server = new Server();
    server->start();
    // Small limits, so that refusing a large header, body or inflated body is reached.
    libs::AsyncHttp::MAX_HEADER_BYTES = 4096;
    libs::AsyncHttp::MAX_BODY_BYTES = 1 << 16;
    libs::AsyncHttp::MAX_INFLATED_BYTES = 1 << 18;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    {
        std::lock_guard<std::mutex> g(server->lock);
        server->reply.assign(reinterpret_cast<const char*>(data + 1), size - 1);
        static const std::size_t STEPS[] = {1 << 20, 1, 2, 3, 7, 64, 512, 4096};
        server->step = STEPS[data[0] % 8];
    }
    auto* r = new libs::AsyncHttp(rt::String(u"http://127.0.0.1:") + rt::String::ofInt(server->port) + u"/fuzz");
    r->setTimeout(5);
    auto* ends = new rt::Array<rt::Int>();  // one entry per data or error report
    r->onData = [ends](rt::Bytes*) { ends->push(1); };
    r->onError = [ends](libs::HttpError*) { ends->push(2); };
    r->request();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (ends->isEmpty()) {
        if (std::chrono::steady_clock::now() > until) fuzzinput::fail("a request never ended");
        gcore::MainLoop::runPendingEvents();
    }
    // A report after the end would be a fault: a few more passes let it show.
    for (int i = 0; i < 3; i++) gcore::MainLoop::runPendingEvents();
    if (ends->length() != 1) fuzzinput::fail("a request ended more than once");
    return 0;
}
