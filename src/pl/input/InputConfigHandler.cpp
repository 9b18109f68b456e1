#include "pl/input/InputConfigHandler.h"

#include "gcore/Res.h"
#include "gcore/Save.h"
#include "gcore/TextUnserializer.h"
#include "gcore/res/Any.h"
#include "mobile/FS.h"
#include "pl/input/InputData.h"
#include "pl/input/LayoutData.h"
#include "pl/input/Vector2.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "tool/DeviceInfo.h"
#include "tool/LogUtils.h"

namespace pl::input {

rt::Map<InputLayout, LayoutData*>* InputConfigHandler::inputLayoutData = nullptr;
rt::String InputConfigHandler::screenRatio;

namespace {

const char16_t* suffixOf(tool::AspectRatio r) {
    switch (r) {
        case tool::AspectRatio::ThreeByTwo: return u"_3_2_ratio";
        case tool::AspectRatio::FourByThree: return u"_4_3_ratio";
        case tool::AspectRatio::SixteenByNine: return u"_16_9_ratio";
        case tool::AspectRatio::SixteenByTen: return u"_16_10_ratio";
        case tool::AspectRatio::EighteenByNine: return u"_18_9_ratio";
        case tool::AspectRatio::TwentyOneByNine: return u"_21_9_ratio";
    }
    return nullptr;
}

// The saved records are made again by class name.
void registerSavedClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    gcore::TextUnserializer::registerClass(u"pl.input.LayoutData", [] { return static_cast<rt::Object*>(new LayoutData()); });
    gcore::TextUnserializer::registerClass(u"pl.input.InputData", [] { return static_cast<rt::Object*>(new InputData()); });
    gcore::TextUnserializer::registerClass(u"pl.input.Vector2", [] { return static_cast<rt::Object*>(new Vector2()); });
}

rt::DynArray* listOf(const rt::Dyn& v, const rt::String& what) {
    if (v.kind() != rt::Dyn::Kind::Array) throw rt::Error(u"Touch layouts: no " + what);
    return v.asArray();
}

}  // namespace

rt::String InputConfigHandler::getFileName() {
    return u"inputConfig" + (screenRatio.isNull() ? rt::String(u"") : screenRatio) + u".txt";
}

void InputConfigHandler::load(const rt::String& suffix) {
    screenRatio = suffix.isNull() ? rt::String::fromUnits(suffixOf(tool::DeviceInfo::getDeviceScreenRatio())) : suffix;
    loadLayoutsFromFile(false, std::nullopt);
}

void InputConfigHandler::loadLayouts(std::optional<bool> force, std::optional<InputLayout> target) {
    loadLayoutsFromFile(force.value_or(false), target);
}

void InputConfigHandler::resetLayouts(std::optional<InputLayout> target) { loadLayoutsFromFile(true, target); }

void InputConfigHandler::loadLayoutsFromFile(std::optional<bool> force, std::optional<InputLayout> target) {
    loadLayoutsFromJSON(gcore::Res::load(getFileName())->toText(), force, target);
}

void InputConfigHandler::loadLayoutsFromJSON(const rt::String& text, std::optional<bool> force,
                                             std::optional<InputLayout> target) {
    registerSavedClasses();
    rt::Dyn parsed;
    try {
        parsed = rt::Json::parse(text);
    } catch (const rt::Error&) {
        tool::LogUtils::logError(u"String received cannot be parsed : " + text);
        throw;
    }
    if (parsed.isNull()) {
        tool::LogUtils::logError(u"String received is invalid : " + text);
        throw rt::Error(u"String received is invalid : " + text);
    }
    if (parsed.kind() != rt::Dyn::Kind::Record) throw rt::Error(u"Touch layouts: not an object");
    rt::DynArray* layouts = listOf(parsed.asRecord()->get(u"layouts"), u"layouts");
    bool forced = force.value_or(false);

    inputLayoutData = new rt::Map<InputLayout, LayoutData*>();
    for (int index = 0; index < INPUT_LAYOUT_COUNT; index++) {
        auto layout = static_cast<InputLayout>(index);
        LayoutData* d = LayoutData::create();
        rt::Dyn stored = gcore::Save::load(rt::Dyn(static_cast<rt::Object*>(d)), saveName(layout), false);
        auto* s = stored.kind() == rt::Dyn::Kind::Object ? dynamic_cast<LayoutData*>(stored.asObject()) : nullptr;
        if (!s) s = d;  // a save that holds something else
        bool reset = forced && (!target || *target == layout);
        bool fromResource = layout == InputLayout::MENU || layout == InputLayout::AUGMENU;
        if (s->layoutIndex != index || reset || fromResource) {
            s->reset();
            s->layoutIndex = index;
            if (index >= layouts->length()) throw rt::Error(u"Touch layouts: no layout " + rt::String::ofInt(index));
            rt::Dyn entry = (*layouts)[index];
            if (entry.kind() != rt::Dyn::Kind::Record) throw rt::Error(u"Touch layouts: no layout " + rt::String::ofInt(index));
            for (const rt::Dyn& o : *listOf(entry.asRecord()->get(u"inputs"), u"inputs")) {
                if (o.kind() != rt::Dyn::Kind::Record) throw rt::Error(u"Touch layouts: an input is not an object");
                s->inputs->push(InputData::createFromJson(o.asRecord(), s->inputs->length()));
            }
        }
        inputLayoutData->set(layout, s);
    }
    saveLayouts();
}

void InputConfigHandler::saveLayouts(std::optional<InputLayout> layout) {
    if (layout) {
        saveInputLayout(*layout);
        return;
    }
    for (int index = 0; index < INPUT_LAYOUT_COUNT; index++) saveInputLayout(static_cast<InputLayout>(index));
}

void InputConfigHandler::saveInputLayout(InputLayout layout) {
    LayoutData* d = inputLayoutData ? inputLayoutData->get(layout) : nullptr;
    gcore::Save::save(d ? rt::Dyn(static_cast<rt::Object*>(d)) : rt::Dyn(), saveName(layout), false);
}

rt::String InputConfigHandler::saveName(InputLayout layout) {
    return mobile::FS::getDocumentPath() + u"/LayoutData" + rt::String::ofInt(static_cast<rt::Int>(layout));
}

}  // namespace pl::input
