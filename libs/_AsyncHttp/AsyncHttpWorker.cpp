#include "libs/_AsyncHttp/AsyncHttpWorker.h"

#include <exception>

#include "gcore/MainLoop.h"
#include "libs/AsyncHttp.h"
#include "libs/HttpError.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Resolver.h"
#include "rt/Socket.h"

namespace libs::_AsyncHttp {

namespace {

rt::String textOf(const std::exception& e) {
    if (auto* err = dynamic_cast<const rt::Error*>(&e)) return err->message();
    return rt::String::fromUtf8(e.what());
}

}  // namespace

AsyncHttpWorker::AsyncHttpWorker() {
    // Lookups finished since the last frame hand over their addresses first (a higher
    // priority), so a connection can start in the same frame's poll.
    gcore::MainLoop::add([] { rt::Resolver::runNoWait(); }, 1);
    AsyncHttpWorker* self = this;
    gcore::MainLoop::add([self] { self->mainUpdate(); });
}

void AsyncHttpWorker::mainUpdate() {
    update();
    runCallbacks();
    startNewRequests();
}

void AsyncHttpWorker::update() {
    rt::Float now = rt::Clock::stamp();
    rt::Array<AsyncHttp*>* walk = actives->copy();
    for (AsyncHttp* r : *walk) {
        if (r->cancelled)
            closeReq(r);
        else if (r->timeout > 0 && *r->started + r->timeout < now)
            onError(r, HttpError::NetworkError(u"Timeout"));
        else if (r->idleTimeout > 0 && r->lastActive + r->idleTimeout < now)
            onError(r, HttpError::NetworkError(u"IdleTimeout"));
    }
    if (!waitRead->isEmpty() || !waitWrite->isEmpty()) {
        auto* readable = new rt::Array<rt::Socket*>();
        auto* writable = new rt::Array<rt::Socket*>();
        rt::Socket::select(waitRead, waitWrite, readable, writable, 0);
        for (rt::Socket* s : *readable) step(static_cast<AsyncHttp*>(s->custom), true);
        for (rt::Socket* s : *writable) step(static_cast<AsyncHttp*>(s->custom), false);
    }
    startNewRequests();
}

void AsyncHttpWorker::step(AsyncHttp* r, bool read) {
    // An earlier step of this frame may have closed it.
    if (!r || r->closed) return;
    try {
        if (read)
            r->doRead();
        else
            r->doWrite();
    } catch (const std::exception& e) {
        onError(r, HttpError::InternalError(textOf(e)));
    }
}

void AsyncHttpWorker::runCallbacks() {
    while (!callbacks->isEmpty()) {
        rt::Fn<void()> f = callbacks->shift();
        f();
    }
}

void AsyncHttpWorker::startNewRequests() {
    while (!queue->isEmpty()) {
        AsyncHttp* r = queue->shift();
        try {
            r->doStart();
        } catch (const std::exception& e) {
            onError(r, HttpError::ProtocolError(textOf(e)));
            continue;
        }
        actives->push(r);
    }
}

void AsyncHttpWorker::add(AsyncHttp* request) { queue->push(request); }

void AsyncHttpWorker::wantWrite(AsyncHttp* request) {
    waitRead->remove(request->sock);
    if (!waitWrite->contains(request->sock)) waitWrite->push(request->sock);
}

void AsyncHttpWorker::wantRead(AsyncHttp* request) {
    waitWrite->remove(request->sock);
    if (!waitRead->contains(request->sock)) waitRead->push(request->sock);
}

void AsyncHttpWorker::closeReq(AsyncHttp* request) {
    request->close();
    actives->remove(request);
    if (request->sock) {
        waitRead->remove(request->sock);
        waitWrite->remove(request->sock);
    }
}

void AsyncHttpWorker::onError(AsyncHttp* request, HttpError* error) {
    closeReq(request);
    // Marked before the call: an onError that raises (the default does) must still leave the
    // request silenced, or a request kept among the actives would fail again on every frame.
    callbacks->push([request, error] {
        bool silent = request->cancelled;
        request->cancelled = true;
        if (!silent) request->onError(error);
    });
}

void AsyncHttpWorker::onStatus(AsyncHttp* request, rt::Int status) {
    callbacks->push([request, status] { request->onStatus(status); });
}

void AsyncHttpWorker::onProgress(AsyncHttp* request, bool download, rt::Int loaded, rt::Int total, bool force) {
    rt::Float now = rt::Clock::stamp();
    if (!force && now <= request->lastProgress + 1.0 / 30) return;
    request->lastProgress = now;
    callbacks->push([request, download, loaded, total] {
        if (!request->cancelled) request->onProgress(download, loaded, total);
    });
}

void AsyncHttpWorker::onComplete(AsyncHttp* request) {
    closeReq(request);
    rt::Int status = request->status ? *request->status : 0;
    if (status == 301 || status == 302) {
        rt::String location;
        bool found = false;
        for (const auto& e : *request->responseHeaders) {
            if (e.key.toLowerCase() == rt::String(u"location")) {
                location = e.value;
                found = true;
                break;
            }
        }
        if (!found || location.isNull()) {
            callbacks->push([request] {
                if (!request->cancelled) request->onError(HttpError::ProtocolError(u"Redirect Location missing"));
            });
            return;
        }
        rt::String target = request->resolveUrl(location);
        callbacks->push([request, target] {
            if (!request->cancelled) request->onRedirect(target);
        });
    }
    if (status >= 200 && status <= 399) {
        callbacks->push([request] {
            if (!request->cancelled) request->onData(request->responseData);
        });
    } else {
        callbacks->push([request, status] {
            bool silent = request->cancelled;
            request->cancelled = true;
            if (!silent) request->onError(HttpError::ServerError(u"Http Status#" + rt::String::ofInt(status)));
        });
    }
}

}  // namespace libs::_AsyncHttp
