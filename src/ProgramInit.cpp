#include "ProgramInit.h"

#include "Assets.h"
#include "Boot.h"
#include "Lang.h"
#include "binser/ClassInfo.h"
#include "binser/EnumSer.h"
#include "binser/SavedClasses.h"
#include "binser/Serializer.h"
#include "gcore/MainLoop.h"
#include "gcore/Pad.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "level/struct/Recipes.h"
#include "mobile/FS.h"
#include "nativeui/UI.h"
#include "pl/RenderScaler.h"
#include "pl/TouchController.h"
#include "rt/Clock.h"
#include "tool/ErrorHandler.h"
#include "tool/File.h"
#include "tool/LogUtils.h"

// -- the sequence --

void ProgramInit::run() {
    registerTypes();
    classInit();
    initStatics();
    Boot::main();
    gcore::MainLoop::runEventLoop();
}

void ProgramInit::registerTypes() {
    binser::SavedClasses::registerAll();
    level::struct_::Recipes::registerAll();
}

void ProgramInit::classInit() {
    nativeui::UI::initRoot();
    gcore::System::classInit();
}

void ProgramInit::initStatics() {
    Assets::initStatics();
    Lang::initStatics();

    gcore::Timer::wantedFPS = 60;
    gcore::Timer::lastTimeStamp = rt::Clock::stamp();
    gcore::Timer::elapsedTime = 0;
    gcore::Timer::frameCount = 0;
    gcore::Timer::dt = gcore::Timer::currentDT = 1 / gcore::Timer::wantedFPS;

    binser::Serializer::resetCounters();

    pl::RenderScaler::scale = 1;
    pl::TouchController::wasEnabled.reset();
    pl::TouchController::lastKnownControllerCount = gcore::Pad::controllerCount();

    rt::String documents = mobile::FS::getDocumentPath();
    tool::File::PATH = documents + u"/save";
    tool::LogUtils::logDir = documents + u"/" + u"logs/";
    tool::ErrorHandler::start = rt::Date::now();
}

// -- classes by name --

binser::ClassInfo* ProgramInit::resolveClass(const rt::String& dottedName) {
    if (dottedName.isNull()) return nullptr;
    if (binser::ClassInfo* cl = binser::ClassInfo::find(dottedName)) return cl;
    return binser::Serializer::classByName(dottedName);
}

binser::Serializable* ProgramInit::createInstance(const rt::String& dottedName) {
    binser::ClassInfo* cl = resolveClass(dottedName);
    if (!cl || cl->isPlaceholder()) return nullptr;
    return cl->blank();
}

binser::EnumSer* ProgramInit::resolveEnum(const rt::String& dottedName) {
    if (dottedName.isNull()) return nullptr;
    return binser::EnumSer::byEnumName(dottedName);
}
