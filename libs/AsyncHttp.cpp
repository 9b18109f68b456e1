#include "libs/AsyncHttp.h"

#include <cctype>
#include <cstring>

#include "libs/_AsyncHttp/AsyncHttpWorker.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Random.h"
#include "rt/Regex.h"
#include "rt/Resolver.h"
#include "rt/Socket.h"
#include "rt/Zlib.h"

namespace libs {

namespace {

using rt::Bytes;
using rt::Int;
using rt::String;

// Every character but ASCII letters, digits, "-", "." and "_" becomes its UTF-8 bytes as %XX.
String urlEncode(const String& s) {
    static const char hex[] = "0123456789ABCDEF";
    Bytes* utf8 = Bytes::ofText(s);
    String out = String::empty();
    char16_t piece[64];
    Int n = 0;
    auto put = [&](char16_t c) {
        piece[n++] = c;
        if (n == 64) {
            out += String::fromUnits(piece, n);
            n = 0;
        }
    };
    for (Int i = 0; i < utf8->length(); i++) {
        std::uint8_t b = utf8->get(i);
        bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' ||
                     b == '.' || b == '_';
        if (plain) {
            put(b);
        } else {
            put(u'%');
            put(static_cast<char16_t>(hex[b >> 4]));
            put(static_cast<char16_t>(hex[b & 15]));
        }
    }
    if (n > 0) out += String::fromUnits(piece, n);
    return out;
}

Bytes* concat(const Bytes* a, const Bytes* b) {
    Bytes* out = Bytes::alloc(a->length() + b->length());
    out->blit(0, a, 0, a->length());
    out->blit(a->length(), b, 0, b->length());
    return out;
}

// A Content-Length value: leading digits read in 64 bits so that no value wraps into a small
// one; nothing when there are no digits. Spaces are already trimmed.
std::optional<long long> parseLength(const String& v) {
    Int i = 0;
    bool negative = false;
    if (i < v.length() && (v.unitAt(i) == '-' || v.unitAt(i) == '+')) negative = v.unitAt(i++) == '-';
    long long n = 0;
    bool any = false;
    for (; i < v.length() && v.unitAt(i) >= '0' && v.unitAt(i) <= '9'; i++) {
        if (n < (1LL << 40)) n = n * 10 + (v.unitAt(i) - '0');
        any = true;
    }
    if (!any) return std::nullopt;
    return negative ? -n : n;
}

// A zlib stream starts with a two-byte header whose first nibble names deflate and whose value is
// a multiple of 31; servers also send the bare deflate stream under the same name.
bool looksLikeZlib(const Bytes* b) {
    if (b->length() < 2) return false;
    unsigned cmf = b->get(0), flg = b->get(1);
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && ((cmf << 8) | flg) % 31 == 0;
}

}  // namespace

rt::Float AsyncHttp::DEFAULT_IDLE_TIMEOUT = 0;
rt::Float AsyncHttp::DEFAULT_TIMEOUT = 0;
_AsyncHttp::AsyncHttpWorker* AsyncHttp::WORKER = nullptr;
rt::Int AsyncHttp::MAX_HEADER_BYTES = 64 << 10;
rt::Int AsyncHttp::MAX_BODY_BYTES = 32 << 20;
rt::Int AsyncHttp::MAX_INFLATED_BYTES = 64 << 20;
rt::Int AsyncHttp::MAX_READ_PER_STEP = 64 << 10;

void AsyncHttp::Output::reserve(Int capacity) {
    if (data && capacity <= data->length()) return;
    Bytes* grown = Bytes::alloc(capacity);
    if (data) grown->blit(0, data, 0, len);
    data = grown;
}

void AsyncHttp::Output::add(const Bytes* from, Int pos, Int count) {
    if (count <= 0) return;
    if (!data || len + count > data->length()) {
        Int cap = data ? data->length() : 256;
        while (cap < len + count) cap = cap > (1 << 29) ? 0x7FFFFFFF : cap * 2;
        reserve(cap);
    }
    data->blit(len, from, pos, count);
    len += count;
}

Bytes* AsyncHttp::Output::getBytes() const {
    if (!data) return Bytes::alloc(0);
    return len == data->length() ? data : data->sub(0, len);
}

AsyncHttp::AsyncHttp(String url) : url(url) {
    headers = new rt::Array<Header>();
    params = new rt::Array<Param>();
    onData = [](Bytes*) {};
    onRedirect = [](String) {};
    onStatus = [](Int) {};
    onError = [](HttpError* e) { throw rt::Error(rt::ErrorKind::Value, e->toString(), e); };
    onProgress = [](bool, Int, Int) {};
    idleTimeout = DEFAULT_IDLE_TIMEOUT;
    timeout = DEFAULT_TIMEOUT;
}

void AsyncHttp::requireNotStarted() const {
    if (started) throw rt::Error(u"started");
}

void AsyncHttp::setParameter(String param, String value) {
    requireNotStarted();
    for (Int i = params->length() - 1; i >= 0; i--)
        if ((*params)[i].param == param) params->removeAt(i);
    params->push(Param{param, value});
}

void AsyncHttp::setIdleTimeout(rt::Float seconds) {
    requireNotStarted();
    idleTimeout = seconds;
}

void AsyncHttp::setTimeout(rt::Float seconds) {
    requireNotStarted();
    timeout = seconds;
}

void AsyncHttp::request(bool post) {
    requireNotStarted();
    this->post = post;
    rt::Float now = rt::Clock::stamp();
    started = now;
    lastActive = now;
    lastProgress = now;
    getWorker()->add(this);
}

_AsyncHttp::AsyncHttpWorker* AsyncHttp::getWorker() {
    if (!WORKER) WORKER = new _AsyncHttp::AsyncHttpWorker();
    return WORKER;
}

void AsyncHttp::doStart() {
    lastActive = rt::Clock::stamp();
    responseData = nullptr;

    static rt::Regex* urlPattern = nullptr;
    if (!urlPattern) urlPattern = rt::Regex::create(u"^(https?://)?([a-zA-Z\\.0-9_-]+)(:[0-9]+)?(.*)$");
    if (url.isNull() || !urlPattern->match(url)) {
        getWorker()->onError(this, HttpError::ProtocolError(u"Invalid URL"));
        return;
    }
    String scheme = urlPattern->matched(1);
    String portPart = urlPattern->matched(3);
    String path = urlPattern->matched(4);
    host = urlPattern->matched(2);
    if (path.isNull() || path.length() == 0) {
        path = u"/";
        url += u"/";
    }
    secure = !scheme.isNull() && scheme == String(u"https://");
    if (!portPart.isNull() && portPart.length() > 1) {
        // A number beyond the port range is refused by the connection, never wrapped into range.
        std::optional<long long> p = parseLength(portPart.substr(1));
        port = static_cast<Int>(*p < 0x7FFFFFFF ? *p : 0x7FFFFFFF);
    } else {
        port = secure ? 443 : 80;
    }

    sock = secure ? rt::Socket::tls() : rt::Socket::tcp();
    sock->custom = this;
    sock->setBlocking(false);
    sock->setFastSend(true);

    multipart = file != nullptr;
    boundary = String();
    if (multipart) {
        post = true;
        boundary = String::empty();
        for (Int i = 0; i < 4; i++) boundary += String::ofInt(rt::Random::intBelow(1000));
        while (boundary.length() < 38) boundary = u"-" + boundary;
    }

    // The text body: form fields of a multipart upload with the file part's head, or the
    // parameters form-encoded.
    String body;
    if (multipart) {
        body = String::empty();
        for (const Param& p : *params)
            body += u"--" + boundary + u"\r\nContent-Disposition: form-data; name=\"" + p.param + u"\"\r\n\r\n" +
                    p.value + u"\r\n";
        body += u"--" + boundary + u"\r\nContent-Disposition: form-data; name=\"" + file->param +
                u"\"; filename=\"" + file->filename + u"\"\r\nContent-Type: " + file->mimeType + u"\r\n\r\n";
    } else if (params->length() > 0) {
        body = String::empty();
        for (Int i = 0; i < params->length(); i++) {
            if (i > 0) body += u"&";
            body += urlEncode((*params)[i].param) + u"=" + urlEncode((*params)[i].value);
        }
    }
    Bytes* bodyBytes = body.isNull() ? nullptr : Bytes::ofText(body);

    String head = !method.isNull() ? method : post ? String(u"POST") : String(u"GET");
    head += u" " + path;
    if (!post && bodyBytes) head += (path.contains(u"?") ? String(u"&") : String(u"?")) + body;
    head += u" HTTP/1.1\r\nHost: " + host + u"\r\n";
    if (postData) {
        head += u"Content-Length: " + String::ofInt(postData->length()) + u"\r\n";
    } else if (post && bodyBytes) {
        bool callerType = false;
        for (const Header& h : *headers)
            if (h.header == String(u"Content-Type")) callerType = true;
        if (multipart)
            head += u"Content-Type: multipart/form-data; boundary=" + boundary + u"\r\n";
        else if (!callerType)
            head += u"Content-Type: application/x-www-form-urlencoded\r\n";
        Int length = bodyBytes->length();
        if (multipart) length += file->size + boundary.length() + 6;
        head += u"Content-Length: " + String::ofInt(length) + u"\r\n";
    }
    head += u"Connection: close\r\n";
    bool callerEncoding = false;
    for (const Header& h : *headers)
        if (!h.header.isNull() && h.header.toLowerCase() == String(u"accept-encoding")) callerEncoding = true;
    if (!callerEncoding) headers->push(Header{u"Accept-Encoding", u"gzip, deflate"});
    for (const Header& h : *headers) head += h.header + u": " + h.value + u"\r\n";
    head += u"\r\n";

    Bytes* data = Bytes::ofText(head);
    if (postData)
        data = concat(data, postData);
    else if (post && bodyBytes)
        data = concat(data, bodyBytes);
    requestData = data;
    bufsize = data->length();
    bufpos = 0;
    requestTotalSize = data->length() + (multipart ? file->size + boundary.length() + 6 : 0);
    requestSent = 0;

    if (secure) sock->setHostname(host);

    AsyncHttp* self = this;
    if (!rt::Resolver::lookup(host, [self](Int st, rt::UInt address) { self->onResolve(st, address); }))
        getWorker()->onError(this, HttpError::NetworkError(u"Error resolving host"));
}

void AsyncHttp::onResolve(Int st, rt::UInt address) {
    // A request closed while its name was looked up (cancelled, timed out) stays closed.
    if (closed) return;
    if (st != 0 || address == 0) {
        getWorker()->onError(this, HttpError::NetworkError(u"Error resolving host"));
        return;
    }
    doConnect(host, address);
}

void AsyncHttp::doConnect(String hostName, rt::UInt address) {
    try {
        sock->connect(address, port);
    } catch (const rt::SocketError& e) {
        if (e.reason() != rt::SocketError::Reason::Blocked) {
            getWorker()->onError(this, HttpError::NetworkError(e.message()));
            return;
        }
    }
    handshaking = secure;
    getWorker()->wantWrite(this);
}

void AsyncHttp::doWrite() {
    lastActive = rt::Clock::stamp();
    if (handshaking) {
        // Outside the guard: a refused handshake here reaches the worker, which reports it.
        try {
            sock->handshake();
        } catch (const rt::SocketError& e) {
            if (e.reason() != rt::SocketError::Reason::Blocked) throw;
            if (sock->handshakeWantsWrite()) return;
        }
        getWorker()->wantRead(this);
        return;
    }
    try {
        bool done = true;
        if (requestData) {
            if (writeRequest()) {
                requestData = nullptr;
                buf = nullptr;
            } else {
                done = false;
            }
        }
        if (done) {
            if (multipart) {
                while (!writeData()) {
                }
                multipart = false;
            }
            buf = nullptr;
            bufsize = bufpos = 0;
            getWorker()->onProgress(this, false, requestTotalSize, requestTotalSize, true);
            getWorker()->wantRead(this);
        }
    } catch (const rt::Error& e) {
        reportFailure(e);
    }
    if (!closed && (requestData || multipart)) getWorker()->onProgress(this, false, requestSent, requestTotalSize);
}

void AsyncHttp::reportFailure(const rt::Error& e) {
    if (auto* se = dynamic_cast<const rt::SocketError*>(&e)) {
        if (se->reason() == rt::SocketError::Reason::Failure)
            getWorker()->onError(this, HttpError::NetworkError(e.message()));
        else if (se->reason() == rt::SocketError::Reason::Eof)
            getWorker()->onError(this, HttpError::ProtocolError(e.message()));
        return;
    }
    getWorker()->onError(this, HttpError::ProtocolError(e.message()));
}

bool AsyncHttp::writeRequest() {
    Int n = sock->write(requestData, bufpos, bufsize - bufpos);
    bufpos += n;
    requestSent += n;
    return bufpos >= bufsize;
}

bool AsyncHttp::writeData() {
    if (!buf) {
        buf = Bytes::alloc(4096);
        bufsize = bufpos = 4096;
    }
    if (file && file->size > 0) {
        Int held = bufsize - bufpos;
        if (held > 0 && bufpos > 0) buf->blit(0, buf, bufpos, held);
        Int room = buf->length() - held;
        Int want = room < file->size ? room : file->size;
        Int got = want > 0 ? file->io(buf, held, want) : 0;
        if (got < 0 || got > want) throw rt::Error(u"Invalid file read");
        // Content-Length already promised the file's size: an input that ends early cannot be
        // sent as announced.
        if (got == 0 && held == 0) throw rt::Error(u"File part ended early");
        file->size -= got;
        bufsize = held + got;
        bufpos = 0;
    }
    if (file && file->size <= 0 && bufpos >= bufsize) {
        buf = Bytes::ofText(u"\r\n--" + boundary + u"--");
        bufsize = buf->length();
        bufpos = 0;
        file = nullptr;
    }
    if (bufpos < bufsize) {
        Int n = sock->write(buf, bufpos, bufsize - bufpos);
        bufpos += n;
        requestSent += n;
    }
    return file == nullptr && bufpos >= bufsize;
}

void AsyncHttp::doRead() {
    lastActive = rt::Clock::stamp();
    try {
        if (handshaking) {
            try {
                if (sock->handshake()) {
                    handshaking = false;
                    getWorker()->wantWrite(this);
                }
            } catch (const rt::SocketError& e) {
                if (e.reason() != rt::SocketError::Reason::Blocked) throw;
                if (sock->handshakeWantsWrite()) getWorker()->wantWrite(this);
            }
            return;
        }
        if (!responseHeaders) {
            if (!readHeader()) return;
            parseHeader();
        }
        // A body that keeps arriving as fast as it is read would hold the frame until it ends:
        // past the step's share the rest waits for the next frame's poll, which still finds the
        // socket readable.
        Int budget = output->length() + MAX_READ_PER_STEP;
        bool complete = false;
        while (!(complete = readData()) && output->length() < budget) {
        }
        if (!complete) throw rt::SocketError(rt::SocketError::Reason::Blocked, u"Blocking");
        if (chunked && (chunk_size || chunk_buf)) throw rt::Error(u"Invalid chunk");
        Int received = output->length();
        if (received == 0) {
            responseData = Bytes::alloc(0);
        } else {
            getWorker()->onProgress(this, true, received, received, true);
            responseData = decodeBody();
        }
        getWorker()->onComplete(this);
    } catch (const rt::Error& e) {
        reportFailure(e);
    }
    if (responseHeaders && !closed && output->length() > 0) {
        Int received = output->length();
        getWorker()->onProgress(this, true, received, size ? *size + received : 0);
    }
}

bool AsyncHttp::readHeader() {
    static const std::uint8_t end[4] = {'\r', '\n', '\r', '\n'};
    if (!hbuffer) {
        buf = Bytes::alloc(4);
        bufsize = 4;
        bufpos = 0;
        hbuffer = new Output();
    }
    for (;;) {
        bufpos += sock->read(buf, bufpos, bufsize - bufpos);
        if (bufpos < bufsize) return false;
        hbuffer->add(buf, 0, bufsize);
        bufpos = 0;
        if (hbuffer->length() > MAX_HEADER_BYTES) throw rt::Error(u"Header too large");
        // Read only as far as the blank line can reach, so that no body byte is taken: the
        // longest tail that begins CR LF CR LF tells how many bytes can still belong to it.
        const std::uint8_t* got = hbuffer->bytes();
        Int n = hbuffer->length();
        Int tail = 0;
        for (Int k = 4; k >= 1; k--) {
            if (n >= k && std::memcmp(got + n - k, end, static_cast<std::size_t>(k)) == 0) {
                tail = k;
                break;
            }
        }
        if (tail == 4) return true;
        bufsize = 4 - tail;
    }
}

void AsyncHttp::parseHeader() {
    String text = hbuffer->getBytes()->toText();
    rt::Array<String>* lines = text.split(u"\r\n");
    rt::Array<String>* words = lines->get(0).split(u" ");
    std::optional<Int> code = words->length() > 1 ? (*words)[1].parseInt() : std::nullopt;
    if (!code || *code == 0) throw rt::Error(u"Response status error");
    status = code;
    lines->pop();
    lines->pop();

    auto* map = new rt::Map<String, String>();
    size = std::nullopt;
    chunked = false;
    for (Int i = 1; i < lines->length(); i++) {
        rt::Array<String>* parts = (*lines)[i].split(u": ");
        String name = (*parts)[0];
        String value = parts->length() == 2 ? (*parts)[1]
                       : parts->length() < 2 ? String::empty()
                                             : rt::join(parts->slice(1), u": ");
        value = value.trim();
        map->set(name, value);
        String lower = name.toLowerCase();
        if (lower == String(u"content-encoding")) {
            cencoding = value.toLowerCase();
        } else if (lower == String(u"content-length")) {
            std::optional<long long> n = parseLength(value);
            // A negative length would wrap into a large one when narrowed, and be reserved.
            if (n && *n < 0) throw rt::Error(u"Invalid Content-Length");
            if (n && *n > MAX_BODY_BYTES) throw rt::Error(u"Body too large");
            size = n ? std::optional<Int>(static_cast<Int>(*n)) : std::nullopt;
        } else if (lower == String(u"transfer-encoding")) {
            chunked = value.toLowerCase() == String(u"chunked");
        }
    }
    // These replies carry no body whatever their header says, and the peer may keep the
    // connection open after them.
    if (*status == 204 || *status == 304 || (!method.isNull() && method == String(u"HEAD"))) {
        chunked = false;
        size = 0;
    }
    hbuffer = nullptr;
    output = new Output();
    if (size && *size > 0) output->reserve(*size);
    buf = Bytes::alloc(1024);
    bufsize = 1024;
    bufpos = 0;
    responseHeaders = map;
    getWorker()->onStatus(this, *status);
}

bool AsyncHttp::readData() {
    if (chunked) {
        Int n = sock->read(buf, 0, 1024);
        return !readChunk(buf, 0, n);
    }
    if (size) {
        if (*size < 1) return true;
        Int n = sock->read(buf, 0, *size < 1024 ? *size : 1024);
        append(buf, 0, n);
        size = *size - n;
        return *size < 1;
    }
    try {
        Int n = sock->read(buf, 0, 1024);
        append(buf, 0, n);
        return false;
    } catch (const rt::SocketError& e) {
        if (e.reason() == rt::SocketError::Reason::Eof) return true;
        throw;
    }
}

bool AsyncHttp::readChunk(Bytes* bytes, Int pos, Int count) {
    for (;;) {
        if (chunk_size) {
            Int c = *chunk_size;
            if (count < c) {
                append(bytes, pos, count);
                chunk_size = c - count;
                return true;
            }
            if (count < c + 2) {
                if (c > 0) append(bytes, pos, c);
                chunk_size = c - count;  // 0 or -1: two or one bytes of the closing CR LF to come
                return true;
            }
            if (c > 0) append(bytes, pos, c);
            chunk_size = std::nullopt;
            pos += c + 2;
            count -= c + 2;
            if (count == 0) return true;
            continue;
        }
        if (chunk_buf) {
            Bytes* joined = Bytes::alloc(chunk_buf->length() + count);
            joined->blit(0, chunk_buf, 0, chunk_buf->length());
            joined->blit(chunk_buf->length(), bytes, pos, count);
            bytes = joined;
            pos = 0;
            count = joined->length();
            chunk_buf = nullptr;
        }
        // A size line: hex digits, then only spaces up to CR LF (no chunk extensions).
        const std::uint8_t* p = bytes->data() + pos;
        Int eol = -1;
        for (Int i = 0; i + 1 < count; i++) {
            if (p[i] == '\r' && p[i + 1] == '\n') {
                eol = i;
                break;
            }
        }
        Int digits = 0;
        if (eol > 0) {
            while (digits < eol && std::isxdigit(p[digits])) digits++;
            Int spaces = digits;
            while (spaces < eol && p[spaces] == ' ') spaces++;
            if (digits == 0 || spaces != eol) eol = -1;
        }
        if (eol <= 0) {
            if (count > 10) throw rt::Error(u"Invalid chunk");
            chunk_buf = bytes->sub(pos, count);
            return true;
        }
        // Read in 64 bits and capped, so that no size wraps into a small or negative one.
        long long c = 0;
        for (Int i = 0; i < digits; i++) {
            c = c * 16 + (std::isdigit(p[i]) ? p[i] - '0' : (std::tolower(p[i]) - 'a' + 10));
            if (c > MAX_BODY_BYTES) throw rt::Error(u"Invalid chunk");
        }
        if (c == 0) {
            chunk_size = std::nullopt;
            chunk_buf = nullptr;
            return false;
        }
        chunk_size = static_cast<Int>(c);
        pos += eol + 2;
        count -= eol + 2;
        if (count == 0) return true;
    }
}

void AsyncHttp::append(const Bytes* from, Int pos, Int len) {
    if (static_cast<long long>(output->length()) + len > MAX_BODY_BYTES) throw rt::Error(u"Body too large");
    output->add(from, pos, len);
}

Bytes* AsyncHttp::decodeBody() {
    Bytes* body = output->getBytes();
    if (cencoding.isNull()) return body;
    if (cencoding == String(u"deflate"))
        return looksLikeZlib(body) ? rt::Zlib::uncompress(body, MAX_INFLATED_BYTES)
                                   : rt::Zlib::inflateRaw(body, MAX_INFLATED_BYTES);
    if (cencoding == String(u"gzip")) return rt::Zlib::gunzip(body, MAX_INFLATED_BYTES);
    throw rt::Error(u"Invalid transfert encoding");
}

String AsyncHttp::resolveUrl(String target) {
    if (target.startsWith(u"//")) {
        Int colon = url.indexOf(u":");
        return (colon < 0 ? String(u"http") : url.substr(0, colon)) + u":" + target;
    }
    if (target.startsWith(u"/")) {
        // Everything up to the path: past the scheme's "//" when there is one.
        Int from = url.indexOf(u"://");
        from = from < 0 ? 0 : from + 3;
        Int slash = url.indexOf(u"/", from);
        return (slash < 0 ? url : url.substr(0, slash)) + target;
    }
    if (target.startsWith(u"?")) {
        Int q = url.lastIndexOf(u"?");
        return (q < 0 ? url : url.substr(0, q)) + target;
    }
    // An absolute target: a scheme of letters, ":" and "//".
    Int i = 0;
    while (i < target.length() && ((target.unitAt(i) | 0x20) >= 'a' && (target.unitAt(i) | 0x20) <= 'z')) i++;
    if (i > 0 && target.substr(i, 3) == String(u"://")) return target;
    return url.substr(0, url.lastIndexOf(u"/") + 1) + target;
}

void AsyncHttp::close() {
    if (sock) {
        try {
            sock->close();
        } catch (...) {
        }
    }
    closed = true;
}

}  // namespace libs
