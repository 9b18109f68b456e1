// Fuzz target of the game's readers of the player's and the pack's files, one picked by the
// input's first byte: the message catalogue, the options file with its input mappings, the touch
// layouts, and the save container around the serialiser (its header and digest, the compressed
// payload and the chunks the slot screens read: date, version number, content packs). Each
// must end on any bytes; what they cannot use they refuse with an rt::Error or leave as the
// defaults.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>

#include "Boot.h"
#include "FuzzInput.h"
#include "Options.h"
#include "gcore/snd/Manager.h"
#include "libs/data/MoReader.h"
#include "mobile/FS.h"
#include "pl/input/InputConfigHandler.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Gc.h"
#include "rt/Trace.h"
#include "tool/Controller.h"
#include "tool/File.h"
#include "tool/LogUtils.h"
#include "tool/Save.h"

namespace {

enum Reader { Catalogue, OptionsFile, TouchLayouts, SaveContainer, READERS };

rt::String saveDir;

void read(Reader r, rt::Bytes* payload) {
    switch (r) {
        case Catalogue: (new libs::data::MoReader(payload))->parse(); break;
        case OptionsFile: {
            rt::File::saveBytes(saveDir + u"/" + Options::FILE, payload);
            Options* o = Options::load();
            o->getPadMapping(0);
            o->getKeyMapping(0);
            break;
        }
        case TouchLayouts:
            pl::input::InputConfigHandler::loadLayoutsFromJSON(payload->toText(), payload->length() & 1, std::nullopt);
            break;
        case SaveContainer: {
            // The bytes as a whole file, and as a chunk mask and the payload of a container of
            // this program: past the digest, every chunk is reached.
            rt::File::saveBytes(saveDir + u"/" + tool::Save::fileName(0), payload);
            auto* header = new tool::SaveHeader();
            rt::Int n = payload->length();
            header->flags = n >= 4 ? payload->getInt32(0) : 0;
            payload = n >= 4 ? payload->sub(4, n - 4) : rt::Bytes::alloc(0);
            header->version = u"0000000000000000000000000000000000000000";
            header->buildDate = u"2024-05-17";
            rt::File::saveBytes(saveDir + u"/" + tool::Save::fileName(1), tool::Save::packData(payload, header));
            rt::Array<tool::SlotSummary*>* slots = tool::Save::listSlots(false);
            if (!(*slots)[1]->header) fuzzinput::fail("a container this program wrote is refused");
            break;
        }
        case READERS: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzinput::start();
    // The documents folder in memory: the options are written with a sync to the disk each time.
    static char root[64];
    std::snprintf(root, sizeof root, "%s/vv-fuzz-game-XXXXXX", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    if (!mkdtemp(root)) std::abort();
    std::atexit([] { std::filesystem::remove_all(root); });
    rt::String docs = rt::String::fromUtf8(root);
    saveDir = docs + u"/save";
    rt::File::createDirectory(saveDir);
    mobile::FS::setDocumentPath(docs);
    tool::File::PATH = saveDir;
    tool::LogUtils::minSeverity = tool::Severity::FATAL;  // the readers' warnings would flood the log
    gcore::snd::Manager::setInstance(new gcore::snd::Manager([]() -> gcore::snd::Driver* { return nullptr; }));
    Boot::ME = new Boot();
    Boot::ME->controller = new tool::Controller();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Reading an options file writes it back (with an installation id) at ten times the cost of
    // the other readers: it gets one value of the first byte in eight, the others more.
    static constexpr Reader BY_BYTE[8] = {Catalogue,    OptionsFile,   TouchLayouts, SaveContainer,
                                          Catalogue,    TouchLayouts, SaveContainer, Catalogue};
    return fuzzinput::runPicked(data, size, 8, [](int r, rt::Bytes* b) { read(BY_BYTE[r], b); });
}
