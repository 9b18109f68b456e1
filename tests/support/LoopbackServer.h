#pragma once
// A scripted HTTP server on 127.0.0.1 for network tests, plain or TLS, and the certificates it
// needs, made at test time. No outside network is ever involved.
//
// The server answers every connection on its own thread. Those threads never touch collected
// memory: the script sees the request as plain bytes and answers with plain bytes.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vvtest {

// PEM texts of a certificate authority and of a server certificate and key it signed.
struct TestCerts {
    std::string caPem;
    std::string certPem;
    std::string keyPem;
};

// A fresh authority named caName and a certificate for hostName signed by it (EC P-256 keys).
TestCerts makeTestCerts(const std::string& hostName, const std::string& caName = "Vevodo Test CA");

// Writes text to a new temporary file and answers its path; the file is removed at exit.
std::string writeTempFile(const std::string& text, const std::string& suffix = ".pem");

class LoopbackServer {
public:
    // One piece of the reply: its bytes, then a pause before the next piece.
    struct Piece {
        std::string bytes;
        int pauseMs = 0;
    };
    // What to do with a connection, given the request read from it (head and Content-Length
    // body). Empty pieces and hold = true keep the connection open, silent, until the server stops.
    struct Reply {
        std::vector<Piece> pieces;
        bool hold = false;
    };
    using Script = std::function<Reply(const std::string& request)>;

    // Listens on 127.0.0.1:port (0: any free port). With certs, every connection is TLS.
    explicit LoopbackServer(Script script, const TestCerts* certs = nullptr, int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // False when the port could not be bound (then nothing runs).
    bool ok() const { return listenFd >= 0; }
    int port() const { return boundPort; }
    // The requests received so far, in order of arrival.
    std::vector<std::string> requests() const;
    // Connections accepted so far.
    int connections() const { return accepted.load(); }

    // A whole reply as one piece, or cut into pieces of `step` bytes with a pause after each.
    static Reply whole(const std::string& bytes);
    static Reply split(const std::string& bytes, size_t step, int pauseMs);

private:
    struct Tls;
    void acceptLoop();
    void serve(int fd);

    Script script;
    Tls* tls = nullptr;
    int listenFd = -1;
    int boundPort = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> accepted{0};
    mutable std::mutex lock;
    std::vector<std::string> received;
    std::vector<std::thread> workers;
    std::thread acceptor;
};

}  // namespace vvtest
