#pragma once
// One HTTP/1.1 request over its own TCP or TLS connection, carried out on the main thread without
// ever blocking it: the game's only way to talk to its server (news, daily leaderboards, run
// statistics).
//
// The request builds its whole head (and a text body) when it starts, resolves the host name
// asynchronously, connects, writes, reads the status line and header, reads the body (by
// Content-Length, chunked, or until the peer closes), undoes a gzip or deflate content encoding,
// and reports through five callback fields. Every step is driven by the one shared worker
// (libs::_AsyncHttp::AsyncHttpWorker), which polls the connections once per frame and delivers
// the callbacks in the order the events happened, never from inside a socket step. Redirects are
// reported, never followed.
//
// A request object is used once: fill it, call request(), and keep out of its fields until a
// callback says it is over. Setting `cancelled` abandons it without any further callback.
//
// Callers: always install onError. Its default raises the error as an exception out of the
// frame, which the game's fatal-error handler turns into the end of the game, for nothing worse
// than a lost connection.
#include <optional>

#include "libs/HttpError.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {
class Socket;
}
namespace libs::_AsyncHttp {
class AsyncHttpWorker;
}

namespace libs {

class AsyncHttp : public rt::Object {
public:
    // An extra header line, sent as "header: value".
    struct Header {
        rt::String header;
        rt::String value;
    };
    // A form parameter.
    struct Param {
        rt::String param;
        rt::String value;
    };
    // The file part of a multipart upload.
    struct FilePart : rt::Object {
        rt::String param;     // form field name
        rt::String filename;
        rt::String mimeType;
        rt::Int size = 0;     // bytes of the file still to send
        // The byte input the file is read from: reads up to len bytes into the buffer at pos
        // and answers how many it read (0 at the end).
        rt::Fn<rt::Int(rt::Bytes*, rt::Int, rt::Int)> io;
    };
    // A growable byte buffer for the body as it arrives.
    class Output : public rt::Object {
    public:
        // Room for capacity bytes at once, so that a body of known length is never copied to grow.
        void reserve(rt::Int capacity);
        void add(const rt::Bytes* from, rt::Int pos, rt::Int len);
        rt::Int length() const { return len; }
        const std::uint8_t* bytes() const { return data ? data->data() : nullptr; }  // valid until the next add
        // What was added; the buffer itself when it is exactly full (then the output must not
        // be added to any more), else a copy.
        rt::Bytes* getBytes() const;

    private:
        rt::Bytes* data = nullptr;
        rt::Int len = 0;
    };

    // -- statics --
    static rt::Float DEFAULT_IDLE_TIMEOUT;  // seconds, copied into every new request; 0 = none
    static rt::Float DEFAULT_TIMEOUT;       // seconds, copied into every new request; 0 = none
    static _AsyncHttp::AsyncHttpWorker* WORKER;  // the shared worker, made by getWorker
    // Limits on what a reply may make us hold: a header, a body as received (a larger
    // Content-Length or chunk is refused before it is read), and a body once inflated. Each
    // overrun fails the request with a ProtocolError.
    static rt::Int MAX_HEADER_BYTES;
    static rt::Int MAX_BODY_BYTES;
    static rt::Int MAX_INFLATED_BYTES;
    // Body bytes one read step takes at most, so that a fast download spreads over frames
    // instead of holding one frame until it ends (64 KB a frame is about 4 MB a second).
    static rt::Int MAX_READ_PER_STEP;

    // -- making and starting --
    explicit AsyncHttp(rt::String url);
    // Removes every parameter of that name, then appends it: a repeated name moves to the end.
    void setParameter(rt::String param, rt::String value);
    void setIdleTimeout(rt::Float seconds);  // longest pause between two steps; 0 or less: none
    void setTimeout(rt::Float seconds);      // longest time from request to completion; 0 or less: none
    // Queues the request with the shared worker; it starts on the worker's next step.
    void request(bool post = false);
    // The shared worker, created on first use.
    static _AsyncHttp::AsyncHttpWorker* getWorker();

    // -- steps, called by the worker --
    void doStart();
    void doWrite();
    void doRead();
    void close();
    // Completion of the host-name lookup: status 0 and an IPv4 address, or a failure.
    void onResolve(rt::Int status, rt::UInt address);
    // A redirect target made absolute against this request's url.
    rt::String resolveUrl(rt::String target);

    // -- fields --
    rt::String url;
    rt::Bytes* postData = nullptr;             // a raw body, sent as it is
    rt::Array<Header>* headers = nullptr;      // extra header lines, in list order
    rt::Array<Param>* params = nullptr;        // form parameters, in insertion order
    bool post = false;
    rt::Bytes* responseData = nullptr;         // the decoded body, once complete
    rt::Map<rt::String, rt::String>* responseHeaders = nullptr;  // null until the header is parsed
    std::optional<rt::Int> status;
    std::optional<rt::Int> chunk_size;         // chunked body: bytes still due in the current chunk
    rt::Bytes* chunk_buf = nullptr;            // chunked body: an incomplete chunk-size line
    FilePart* file = nullptr;
    rt::String boundary;
    rt::String method;                         // replaces GET and POST in the request line
    rt::Bytes* requestData = nullptr;          // the request head and text body, until written
    rt::Int requestTotalSize = 0;
    rt::Int requestSent = 0;
    bool multipart = false;
    bool closed = false;
    bool cancelled = false;
    bool handshaking = false;
    bool secure = false;
    bool chunked = false;
    rt::String cencoding;                      // content encoding, lower-cased
    rt::Float idleTimeout = 0;
    rt::Float timeout = 0;
    std::optional<rt::Float> started;          // clock seconds at request()
    rt::Float lastActive = 0;
    rt::Float lastProgress = 0;
    rt::Socket* sock = nullptr;
    Output* hbuffer = nullptr;                 // header bytes while the header is read
    Output* output = nullptr;                  // the raw body
    rt::Bytes* buf = nullptr;                  // working buffer of the current phase
    rt::Int bufsize = 0;
    rt::Int bufpos = 0;
    std::optional<rt::Int> size;               // body bytes still expected by Content-Length
    rt::String host;
    rt::Int port = 0;
    rt::Fn<void(rt::Bytes*)> onData;
    rt::Fn<void(rt::String)> onRedirect;
    rt::Fn<void(rt::Int)> onStatus;
    rt::Fn<void(HttpError*)> onError;
    rt::Fn<void(bool, rt::Int, rt::Int)> onProgress;  // download, loaded, total

private:
    void requireNotStarted() const;
    void doConnect(rt::String hostName, rt::UInt address);
    // Reports an error met while writing or reading as the request's failure: a socket failure
    // is a network error, an early end or bad data a protocol error; a socket that would block
    // is no failure (the worker polls it again).
    void reportFailure(const rt::Error& e);
    bool writeRequest();
    bool writeData();
    bool readHeader();
    void parseHeader();
    bool readData();
    // Takes count bytes of a chunked body at pos: true while more bytes are wanted.
    bool readChunk(rt::Bytes* bytes, rt::Int pos, rt::Int count);
    void append(const rt::Bytes* from, rt::Int pos, rt::Int len);
    rt::Bytes* decodeBody();
};

}  // namespace libs
