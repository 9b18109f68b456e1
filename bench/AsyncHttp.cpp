// Cost of an HTTP download through the client and its worker: a 1 MB chunked body over loopback,
// as time per MB and as the time of single passes of the main-loop events (the per-frame poll
// must stay under a millisecond so a download never costs the game a frame). The slowest passes
// are those that grow the body's buffer: a contiguous 1 MB body means touching 1 MB of fresh
// memory once, whatever the client does.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gcore/MainLoop.h"
#include "libs/AsyncHttp.h"

namespace {

using Clock = std::chrono::steady_clock;

// A loopback server that answers every connection with the same chunked reply. Its thread
// never touches collected memory.
class ChunkedServer {
public:
    explicit ChunkedServer(int bodyBytes, int chunkBytes) {
        reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        char size[32];
        for (int sent = 0; sent < bodyBytes; sent += chunkBytes) {
            int n = std::min(chunkBytes, bodyBytes - sent);
            std::snprintf(size, sizeof size, "%X\r\n", n);
            reply += size;
            for (int i = 0; i < n; i++) reply += static_cast<char>('a' + (sent + i) % 26);
            reply += "\r\n";
        }
        reply += "0\r\n\r\n";
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 16);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        thread = std::thread([this] { serve(); });
    }
    ~ChunkedServer() {
        stop = true;
        thread.join();
        ::close(fd);
    }
    int port = 0;

private:
    void serve() {
        while (!stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(fd, nullptr, nullptr);
            if (c < 0) continue;
            std::string head;
            char buf[2048];
            while (head.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<size_t>(n));
            }
            for (size_t done = 0; done < reply.size();) {
                ssize_t n = ::send(c, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }
    std::string reply;
    int fd = -1;
    std::atomic<bool> stop{false};
    std::thread thread;
};

struct Done : rt::Object {
    bool ended = false;
    rt::Int bytes = 0;
};

// One download; passes are spaced by frameGap (0: back to back). Adds each pass's time (ms).
void download(int port, double frameGap, rt::Int& bytes, std::vector<double>& passes) {
    auto* r = new libs::AsyncHttp(rt::String::fromUtf8("http://127.0.0.1:" + std::to_string(port) + "/news"));
    auto* done = new Done();
    r->onData = [done](rt::Bytes* b) {
        done->bytes = b->length();
        done->ended = true;
    };
    r->onError = [done](libs::HttpError*) { done->ended = true; };
    r->request();
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!done->ended && Clock::now() < deadline) {
        auto t0 = Clock::now();
        gcore::MainLoop::runPendingEvents();
        passes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (frameGap > 0) std::this_thread::sleep_for(std::chrono::duration<double>(frameGap));
    }
    bytes = done->bytes;
}

void run(benchmark::State& state, double frameGap) {
    const int MB = 1 << 20;
    ChunkedServer server(MB, static_cast<int>(state.range(0)));
    rt::Int bytes = 0;
    std::vector<double> passes;
    download(server.port, 0, bytes, passes);  // warm the lookup and the collector
    passes.clear();
    double total = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        download(server.port, frameGap, bytes, passes);
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (bytes != MB) state.SkipWithError("the download did not complete");
    }
    std::sort(passes.begin(), passes.end());
    auto at = [&](double q) { return passes.empty() ? 0 : passes[static_cast<size_t>(q * static_cast<double>(passes.size() - 1))]; };
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(MB));
    state.counters["ms_per_MB"] = total / static_cast<double>(state.iterations());
    state.counters["pass_ms_median"] = at(0.5);
    state.counters["pass_ms_p90"] = at(0.9);
    state.counters["pass_ms_max"] = at(1.0);
}

// As fast as the passes can go: the client's cost per MB.
void BM_ChunkedDownload1MB(benchmark::State& state) { run(state, 0); }
BENCHMARK(BM_ChunkedDownload1MB)->Arg(16 << 10)->Arg(1 << 10)->UseRealTime()->Unit(benchmark::kMillisecond);

// At 60 frames a second: a frame's worth of data arrives between passes.
void BM_ChunkedDownload1MBAt60Fps(benchmark::State& state) { run(state, 1.0 / 60); }
BENCHMARK(BM_ChunkedDownload1MBAt60Fps)->Arg(16 << 10)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
