// Writes the document target's seed corpus, from the sample pack where it has such files: the
// room maps in both forms, single sheets of the data-sheet document (and the same sheets in the
// multi-file layout), the fonts; and small hand-made ones for XML, the XML font form and the
// object text (bare and as a small save).
#include "SeedFiles.h"
#include "cdb/MultifileLoadSave.h"
#include "gcore/Save.h"
#include "gcore/TextSerializer.h"
#include "rt/Dyn.h"
#include "rt/Gc.h"
#include "rt/Json.h"

namespace {

enum Reader { XmlText, RoomMap, DataSheets, DataSheetsEdit, Font, ObjectText, SmallSave };

// One document per small sheet of the pack's data sheets, in both layouts.
void dataSheets(const std::string& corpus, const std::string& pack) {
    rt::String path = rt::String::fromUtf8(pack) + u"/data.cdb";
    if (!rt::File::exists(path)) return;
    rt::DynRecord* doc = rt::Json::parse(rt::File::getBytes(path)->view()).asRecord();
    rt::DynArray* sheets = doc ? doc->get(u"sheets").asArray() : nullptr;
    if (!sheets) return;
    int written = 0;
    for (const rt::Dyn& s : *sheets) {
        rt::DynRecord* sheet = s.asRecord();
        rt::DynArray* lines = sheet ? sheet->get(u"lines").asArray() : nullptr;
        if (!lines || lines->length() > 4 || written >= 12) continue;
        rt::String name = sheet->get(u"name").asString();
        auto* one = new rt::DynRecord();
        auto* list = new rt::DynArray();
        list->push(s);
        one->set(u"sheets", rt::Dyn(list));
        one->set(u"customTypes", doc->get(u"customTypes"));
        rt::String text = rt::Json::stringify(rt::Dyn(one));
        std::string file = name.toStdString() + ".cdb";
        fuzzseeds::writeTextSeedFor(corpus, DataSheets, file, text);
        fuzzseeds::writeTextSeedFor(corpus, DataSheetsEdit, file, text);

        // The same sheet in the multi-file layout: the rows as files listed by the index, the
        // second under a separator title.
        auto* main = new rt::DynRecord();
        main->set(u"format", rt::Dyn(cdb::MultifileLoadSave::MULTIFILE_FORMAT));
        auto* bare = new rt::DynRecord();
        for (const auto& f : *sheet)
            if (!(f.key == u"lines")) bare->set(f.key, f.value);
        auto* bareList = new rt::DynArray();
        bareList->push(rt::Dyn(bare));
        main->set(u"sheets", rt::Dyn(bareList));
        rt::String dir = cdb::MultifileLoadSave::getBaseDir() + u"/" + name + u"/";
        auto* index = new rt::DynArray();
        rt::String rows;
        for (rt::Int i = 0; i < lines->length(); i++) {
            rt::String entry = (i == 1 ? rt::String(u"part/row") : rt::String(u"row")) + rt::String::ofInt(i);
            index->push(rt::Dyn(entry));
            rows += u"--- " + dir + entry + u".row\n" + rt::Json::stringify((*lines)[i]) + u"\n";
        }
        rt::String multi = rt::Json::stringify(rt::Dyn(main)) + u"\n--- " + dir + u"_table.index\n" +
                           rt::Json::stringify(rt::Dyn(index)) + u"\n" + rows;
        fuzzseeds::writeTextSeedFor(corpus, DataSheets, "multi-" + file, multi);
        fuzzseeds::writeTextSeedFor(corpus, DataSheetsEdit, "multi-" + file, multi);
        written++;
    }
}

rt::Dyn objectValue() {
    auto* r = new rt::DynRecord();
    r->set(u"name", rt::Dyn(rt::String(u"save \u00e9 #1")));
    r->set(u"n", rt::Dyn(rt::Int(-42)));
    r->set(u"f", rt::Dyn(2.5));
    r->set(u"flag", rt::Dyn(true));
    auto* a = new rt::DynArray();
    a->push(rt::Dyn(rt::String(u"x")));
    a->push(rt::Dyn(rt::String(u"x")));
    a->push(rt::Dyn());
    a->push(rt::Dyn(r));
    auto* outer = new rt::DynRecord();
    outer->set(u"list", rt::Dyn(a));
    outer->set(u"bytes", rt::Dyn(static_cast<rt::Object*>(rt::Bytes::ofText(u"\x01\x02\x03"))));
    return rt::Dyn(outer);
}

}  // namespace

int main(int argc, char** argv) {
    fuzzseeds::PackDirs d = fuzzseeds::packDirs(argc, argv);
    rt::init();
    // The room maps: the editor's XML form from the sources, the packed binary form.
    fuzzseeds::seedFiles(d.corpus, XmlText, d.content, u"tiled/tmx", u".tmx");
    fuzzseeds::seedFiles(d.corpus, RoomMap, d.content, u"tiled/tmx", u".tmx");
    fuzzseeds::seedFiles(d.corpus, RoomMap, d.pack, u"tiled/tmx", u".tmx");
    fuzzseeds::writeTextSeedFor(d.corpus, XmlText, "markup.xml",
                                u"Sound & Music <font color='#FF0000'>red &amp; <b>bold</b></font>&#233;<br/>");
    fuzzseeds::writeTextSeedFor(d.corpus, XmlText, "doctype.xml",
                                u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE a [<!ENTITY e \"v\">]>\n"
                                u"<a k='&lt;&#x41;'><!-- c --><?pi x?><![CDATA[<raw>]]>&e;</a>\n");
    dataSheets(d.corpus, d.pack);
    fuzzseeds::seedFiles(d.corpus, Font, d.pack, u"fonts", u".fnt");
    fuzzseeds::writeTextSeedFor(d.corpus, Font, "font.xml",
                                u"<?xml version=\"1.0\"?>\n<font><info face=\"f\" size=\"12\"/><common lineHeight=\"14\" "
                                u"base=\"11\"/><pages><page id=\"0\" file=\"f.png\"/></pages><chars count=\"1\"><char "
                                u"id=\"65\" x=\"0\" y=\"0\" width=\"6\" height=\"8\" xoffset=\"0\" yoffset=\"2\" "
                                u"xadvance=\"7\" page=\"0\"/></chars><kernings><kerning first=\"65\" second=\"65\" "
                                u"amount=\"-1\"/></kernings></font>\n");
    rt::Dyn value = objectValue();
    fuzzseeds::writeTextSeedFor(d.corpus, ObjectText, "value.txt", gcore::TextSerializer::run(value));
    fuzzseeds::writeTextSeedFor(d.corpus, ObjectText, "cached.txt", gcore::TextSerializer::run(value, true));
    fuzzseeds::writeTextSeedFor(d.corpus, SmallSave, "value.sav", gcore::Save::saveData(value, true));
    return 0;
}
