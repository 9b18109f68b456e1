#pragma once
// Why an HTTP request failed, as its onError receives it: one of five kinds, each with a text.
// The client produces NetworkError (resolution, connection, socket, time-outs), InternalError
// (a step that broke unexpectedly), ServerError (a status outside 200 to 399) and ProtocolError
// (a reply it cannot read); Goto exists in the type and is never produced.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs {

class HttpError : public rt::Object {
public:
    // In constructor order: the index is part of the type and never changes.
    enum class Kind : rt::Int { NetworkError, InternalError, ServerError, ProtocolError, Goto };

    // -- making --
    static HttpError* NetworkError(rt::String text) { return new HttpError(Kind::NetworkError, text); }
    static HttpError* InternalError(rt::String text) { return new HttpError(Kind::InternalError, text); }
    static HttpError* ServerError(rt::String text) { return new HttpError(Kind::ServerError, text); }
    static HttpError* ProtocolError(rt::String text) { return new HttpError(Kind::ProtocolError, text); }
    static HttpError* Goto(rt::String text) { return new HttpError(Kind::Goto, text); }

    // -- reading --
    // The case and its text as logs show it: "NetworkError(Error resolving host)".
    rt::String toString() const;
    static rt::String kindName(Kind k);

    Kind kind = Kind::NetworkError;
    rt::String text;

private:
    HttpError(Kind k, rt::String t) : kind(k), text(t) {}
};

}  // namespace libs
