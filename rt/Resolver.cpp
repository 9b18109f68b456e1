#include "rt/Resolver.h"

#include <netinet/in.h>
#include <uv.h>

#include <cstring>
#include <string>
#include <vector>

#include "rt/Map.h"

namespace rt {

namespace {

struct Finished {
    Int id = 0;
    Int status = 0;
    UInt address = 0;
};

// The callbacks waiting for their lookup, by lookup id: a static pointer, so the collector sees
// them while libuv holds only the id.
Map<Int, Fn<void(Int, UInt)>>* waiting = nullptr;
Int nextId = 1;
std::vector<Finished> finished;  // answered lookups, not yet delivered

// The lookup request carries only the id: libuv's threads write into it, so it lives in malloc memory.
struct Request {
    uv_getaddrinfo_t req;
    Int id = 0;
};

void onAnswer(uv_getaddrinfo_t* req, int status, addrinfo* res) {
    auto* r = reinterpret_cast<Request*>(req);
    Finished f{r->id, status, 0};
    if (status == 0) {
        f.status = UV_EAI_NODATA;
        for (addrinfo* a = res; a; a = a->ai_next) {
            if (a->ai_family != AF_INET) continue;
            f.address = ntohl(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
            f.status = 0;
            break;
        }
    }
    if (res) uv_freeaddrinfo(res);
    delete r;
    finished.push_back(f);
}

}  // namespace

bool Resolver::lookup(String host, Fn<void(Int, UInt)> done) {
    if (host.isNull() || host.length() == 0) return false;
    if (!waiting) waiting = new Map<Int, Fn<void(Int, UInt)>>();
    auto* r = new Request();
    r->id = nextId++;
    addrinfo hints{};
    // Only IPv4 is dialled, so only IPv4 is asked for: a host with both kinds of address must
    // not fail because the system happens to list an IPv6 one first.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    std::string name = host.toStdString();
    if (uv_getaddrinfo(uv_default_loop(), &r->req, onAnswer, name.c_str(), nullptr, &hints) != 0) {
        delete r;
        return false;
    }
    waiting->set(r->id, done);
    return true;
}

void Resolver::runNoWait() {
    uv_run(uv_default_loop(), UV_RUN_NOWAIT);
    while (!finished.empty()) {
        Finished f = finished.front();
        finished.erase(finished.begin());
        Fn<void(Int, UInt)> done = waiting->get(f.id);
        waiting->remove(f.id);
        if (done) done(f.status == 0 ? 0 : (f.status < 0 ? f.status : -f.status), f.status == 0 ? f.address : 0);
    }
}

Int Resolver::pendingCount() { return waiting ? waiting->size() : 0; }

}  // namespace rt
