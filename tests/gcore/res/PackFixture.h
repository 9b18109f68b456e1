#pragma once
// A packed archive made in memory, installed as the current resource loader over a recording
// GPU driver: atlas and font tests load their page images through it exactly as the game does.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "g3d/RecordingDriver.h"
#include "gcore/Res.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "gcore/fmt/pak/Writer.h"
#include "gcore/res/Loader.h"
#include "rt/BytesInput.h"
#include "rt/Trace.h"

namespace vvtest {

struct PackFixture {
    g3d::test::EngineFixture engine;
    gcore::fmt::pak::Writer* writer = new gcore::fmt::pak::Writer();
    gcore::res::Loader* loader = nullptr;
    rt::Array<rt::String>* trace = new rt::Array<rt::String>();
    rt::Fn<void(const rt::String&)> savedOutput = rt::Trace::output;

    PackFixture() {
        rt::Array<rt::String>* t = trace;
        rt::Trace::output = [t](const rt::String& line) { t->push(line); };
    }
    ~PackFixture() {
        gcore::Res::set_loader(nullptr);
        rt::Trace::output = savedOutput;
    }
    void add(const char* path, rt::Bytes* bytes) { writer->addFile(rt::String::fromUtf8(path), bytes); }
    void add(const char* path, const char* text) { add(path, rt::Bytes::ofText(rt::String::fromUtf8(text))); }
    // Packs what was added and makes the archive the current loader's file system.
    gcore::res::Loader* open() {
        auto* fs = new gcore::fmt::pak::FileSystem();
        fs->addPak(new rt::BytesInput(writer->build()));
        loader = new gcore::res::Loader(fs);
        gcore::Res::set_loader(loader);
        return loader;
    }
    std::string traced() const { return rt::join(trace, u"|").toStdString(); }
};

// Little-endian byte writer for binary fixtures.
struct LeBytes {
    std::vector<uint8_t> v;
    LeBytes& u8(int x) {
        v.push_back(static_cast<uint8_t>(x));
        return *this;
    }
    LeBytes& u16(int x) { return u8(x & 0xFF).u8((x >> 8) & 0xFF); }
    LeBytes& u32(int64_t x) { return u16(static_cast<int>(x & 0xFFFF)).u16(static_cast<int>((x >> 16) & 0xFFFF)); }
    LeBytes& raw(const std::string& s) {
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
    rt::Bytes* bytes() const { return rt::Bytes::ofData(v.data(), v.size()); }
};

}  // namespace vvtest
