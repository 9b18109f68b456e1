#pragma once
// The one object that drives every HTTP request of the game. Once per frame, on the main thread,
// it enforces the time limits, polls every waiting socket without blocking, lets each ready
// request take its next read or write step, delivers the callbacks those steps produced, and
// starts the requests queued since. Requests never call their callbacks themselves: every status,
// progress, redirect, data and error report goes through the worker's queue, so user code runs
// at one point of the frame, in the order the events happened. There is no limit on the number
// of requests under way at once.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace rt {
class Socket;
}
namespace libs {
class AsyncHttp;
class HttpError;
}  // namespace libs

namespace libs::_AsyncHttp {

class AsyncHttpWorker : public rt::Object {
public:
    // -- life cycle --
    // Registers the per-frame steps (the name-resolution loop, then mainUpdate) as main-loop
    // events for the rest of the run.
    AsyncHttpWorker();

    // -- per frame --
    // update, then runCallbacks, then startNewRequests.
    void mainUpdate();
    // Time limits and cancellations, then the read steps, then the write steps, then the start
    // of queued requests.
    void update();
    // Runs the deferred callbacks, first in first out, including those queued meanwhile.
    void runCallbacks();
    void startNewRequests();

    // -- what requests call --
    void add(AsyncHttp* request);
    void wantWrite(AsyncHttp* request);
    void wantRead(AsyncHttp* request);
    void closeReq(AsyncHttp* request);
    void onError(AsyncHttp* request, HttpError* error);
    void onStatus(AsyncHttp* request, rt::Int status);
    // Unforced events closer than 1/30 s to the request's last one are dropped.
    void onProgress(AsyncHttp* request, bool download, rt::Int loaded, rt::Int total, bool force = false);
    void onComplete(AsyncHttp* request);

    // -- fields --
    rt::Array<AsyncHttp*>* queue = new rt::Array<AsyncHttp*>();    // waiting to start, FIFO
    rt::Array<AsyncHttp*>* actives = new rt::Array<AsyncHttp*>();  // started, not yet closed
    rt::Array<rt::Socket*>* waitRead = new rt::Array<rt::Socket*>();
    rt::Array<rt::Socket*>* waitWrite = new rt::Array<rt::Socket*>();
    rt::Array<rt::Fn<void()>>* callbacks = new rt::Array<rt::Fn<void()>>();  // deferred, FIFO

private:
    // Runs a read or write step; what escapes it fails the request with an InternalError.
    void step(AsyncHttp* request, bool read);
};

}  // namespace libs::_AsyncHttp
