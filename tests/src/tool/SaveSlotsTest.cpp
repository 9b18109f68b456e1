#include <gtest/gtest.h>

#include <string>

#include "UserStats.h"
#include "binser/Schema.h"
#include "libs/GitVersion.h"
#include "rt/Digest.h"
#include "rt/Zlib.h"
#include "src/ProfileFixture.h"
#include "tool/ErrorHandler.h"
#include "tool/File.h"
#include "tool/StoryManager.h"

using tool::Save;
using tool::SaveContent;
using K = LaunchMode::Kind;

namespace {

class tool_SaveSlots : public fixture::Profile {
protected:
    // A profile with something in each of its parts.
    User* richProfile() {
        User* u = User::create();
        u->deathMoney = 12;
        u->deathDeziz = 3;
        u->bossRuneActivated = 1;
        u->flags->set(UserFlag::CollectorLeft);
        u->story->setNpcProgress(NpcId::Tailor, 2);
        u->itemMeta->revealItem(u"Cheap", true);
        u->itemMeta->getItemProgress(u"Cheap")->investedDeziz = 7;
        u->itemMeta->addPermanentItem(u"Rune1");
        u->userStats->runs = 5;
        u->localAchievements->push(achievements::EAchievement::FEAT_DEBT);
        u->set_heroSkin(u"Pirate");
        u->deathItem = u"StartSword";
        return u;
    }
    static void expectSameProfile(User* back, User* u) {
        ASSERT_NE(back, nullptr);
        EXPECT_NE(back, u);
        EXPECT_EQ(back->userId, u->userId);
        EXPECT_EQ(back->deathMoney, u->deathMoney);
        EXPECT_EQ(back->deathDeziz, u->deathDeziz);
        EXPECT_EQ(back->bossRuneActivated, u->bossRuneActivated);
        EXPECT_EQ(back->flags->value, u->flags->value);
        EXPECT_EQ(back->story->getNpcProgress(NpcId::Tailor), u->story->getNpcProgress(NpcId::Tailor));
        EXPECT_EQ(back->itemMeta->getItemProgress(u"Cheap")->investedDeziz, 7);
        EXPECT_EQ(back->itemMeta->_user, back);
        EXPECT_EQ(back->br_numGot(), u->br_numGot());
        EXPECT_EQ(back->userStats->runs, u->userStats->runs);
        EXPECT_EQ(back->localAchievements->length(), u->localAchievements->length());
        EXPECT_EQ(back->heroSkin, u->heroSkin);
        EXPECT_EQ(back->deathItem, u->deathItem);
    }
    static rt::Bytes* slotBytes(rt::Int slot) { return tool::File::getBytes(Save::fileName(slot)); }
    // The file rebuilt around its own payload with another version marker (and a valid digest).
    static rt::Bytes* withVersion(rt::Bytes* file, const char16_t* version) {
        tool::SaveHeader* h = Save::readHeader(file);
        h->version = rt::String::fromUnits(version);
        return Save::packData(rt::Zlib::uncompress(file->sub(59, file->length() - 59)), h);
    }
    // The payload of a save file with its date zeroed and the object ids of the schemas in its
    // blobs cut out (they are appended to ids, in order): what stays the same while the profile
    // does.
    static rt::Bytes* withoutSchemaIds(rt::Bytes* file, rt::Array<rt::Int>* ids) {
        tool::SaveHeader* h = Save::readHeader(file);
        rt::Bytes* payload = rt::Zlib::uncompress(file->sub(59, file->length() - 59));
        auto has = [&](SaveContent c) { return (h->flags & (1 << static_cast<rt::Int>(c))) != 0; };
        if (has(SaveContent::S_Date)) payload->fill(Save::getPosition(payload, h, SaveContent::S_Date), 8, 0);
        auto* cuts = new rt::Array<rt::Int>();  // start and length of each id
        rt::Int cut = 0;
        for (SaveContent c : {SaveContent::S_User, SaveContent::S_Game, SaveContent::S_UserAndGameData}) {
            if (!has(c)) continue;
            auto* s = new binser::Serializer();
            s->setInput(payload, Save::getPosition(payload, h, c));
            EXPECT_EQ(s->getString().toStdString(), "HXS");
            s->getByte();
            while (!s->getString().isNull()) {
                s->getByte();
                s->getByte();
                s->getInt32();
            }
            rt::Int end = s->getInt();
            end += s->inPos;
            while (s->inPos < end) {
                rt::Int at = s->inPos;
                rt::Int length = payload->get(at) == 0x80 ? 5 : 1;
                ids->push(s->getRefOf<binser::Schema>()->__uid);
                cuts->push(at);
                cuts->push(length);
                cut += length;
            }
        }
        rt::Bytes* rest = rt::Bytes::alloc(payload->length() - cut);
        rt::Int from = 0, to = 0;
        for (rt::Int k = 0; k < cuts->length(); k += 2) {
            rest->blit(to, payload, from, cuts->get(k) - from);
            to += cuts->get(k) - from;
            from = cuts->get(k) + cuts->get(k + 1);
        }
        rest->blit(to, payload, from, payload->length() - from);
        return rest;
    }
};

}  // namespace

TEST_F(tool_SaveSlots, SavingAnUnchangedProfileAgainChangesOnlyTheDateAndTheIdsOfItsNewSchemas) {
    for (bool withRun : {false, true}) {
        SCOPED_TRACE(withRun ? "with a run" : "without a run");
        User* u = richProfile();
        if (withRun) {
            u->newGame(77, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
            Save::syncGameData(u, u->game->data, u->game);
        }
        rt::Int nextId = binser::Serializer::UID + 1;
        rt::Bytes* first = Save::genSave(u, false);
        rt::Bytes* second = Save::genSave(u, false);
        tool::SaveHeader* a = Save::readHeader(first);
        tool::SaveHeader* b = Save::readHeader(second);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->flags, withRun ? 463 : 457);
        EXPECT_EQ(b->flags, a->flags);
        EXPECT_EQ(b->version, a->version);
        EXPECT_EQ(b->buildDate, a->buildDate);

        auto* firstIds = new rt::Array<rt::Int>();
        auto* secondIds = new rt::Array<rt::Int>();
        EXPECT_TRUE(withoutSchemaIds(first, firstIds)->equals(withoutSchemaIds(second, secondIds)));
        // Every schema written takes the next object id, and nothing else that saving makes
        // takes one: the ids follow on from the last object made, and from save to save.
        ASSERT_GT(firstIds->length(), 0);
        ASSERT_EQ(secondIds->length(), firstIds->length());
        for (rt::Array<rt::Int>* ids : {firstIds, secondIds}) {
            for (rt::Int id : *ids) {
                EXPECT_EQ(id, nextId++);
            }
        }
    }
}

TEST_F(tool_SaveSlots, AProfileWithoutARunWritesItsChunksAndReadsBackTheSame) {
    User* u = richProfile();
    rt::Bytes* file = Save::genSave(u, false);
    tool::SaveHeader* h = Save::readHeader(file);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->flags, 457);  // HaveLore + User + Date + VersionNumber + DLCMask
    EXPECT_EQ(h->version, rt::String(Save::VERSION));
    EXPECT_EQ(h->buildDate, libs::GitVersion::BUILD_DATE);
    EXPECT_EQ(file->getInt32(0), Save::MAGIC_MOBILE);
    EXPECT_EQ(file->get(4), 2);

    expectSameProfile(Save::readSave(file), u);

    // Written to the current slot and read back by the slot reader.
    Main::ME->options->curSlot = 3;
    Main::ME->user = u;
    EXPECT_TRUE(Main::ME->writeSave());
    EXPECT_TRUE(tool::File::exists(u"user_3.dat"));
    User* loaded = Save::tryLoad();
    expectSameProfile(loaded, u);
    EXPECT_FALSE(loaded->hasMainGame());
    EXPECT_TRUE(Save::canUseCurrent());
    EXPECT_FALSE(Save::gameExists());

    auto* slots = Save::listSlots(true);
    ASSERT_EQ(slots->length(), Save::NUM_SLOTS);
    tool::SlotSummary* s = slots->get(3);
    EXPECT_TRUE(s->exists);
    EXPECT_TRUE(s->usable);
    EXPECT_FALSE(s->loadError);
    EXPECT_EQ(s->versionNumber, 33.0);
    EXPECT_EQ(s->dlcMask, 31);
    ASSERT_TRUE(s->lastChange.has_value());
    EXPECT_EQ(s->lastChange->getTime(), fixture::SaveDir::NOW_MS);
    EXPECT_EQ(Save::getLastChanged(slotBytes(3)), fixture::SaveDir::NOW_MS / 1000);
    expectSameProfile(s->user, u);
    EXPECT_FALSE(slots->get(0)->exists);
}

TEST_F(tool_SaveSlots, AFullSaveRestoresTheRunningGameBesideTheRunDataOfItsLevelStart) {
    User* u = richProfile();
    u->newGame(77, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
    pr::Game* game = u->game;
    game->data->money = 345;
    game->shopTypeChance = -2;
    game->endGameAchievements->push(achievements::EAchievement::FEAT_TWO_PETS);
    // The level start: the detached copy of the run data and the profile.
    Save::syncGameData(u, game->data, game);
    EXPECT_EQ(Save::readHeader(slotBytes(0))->flags, 461);  // no game chunk yet
    ASSERT_NE(u->mainGameData, nullptr);
    EXPECT_NE(u->mainGameData, game->data);
    EXPECT_NE(u->mainGameData->sUser, u);
    game->data->money = 999;  // later changes leave the copy as it was
    EXPECT_EQ(u->mainGameData->money, 345);
    // Every object is numbered afresh from the profile on: the copies no longer share ids.
    EXPECT_EQ(u->__uid, 1);
    EXPECT_NE(u->mainGameData->sUser->__uid, u->__uid);
    EXPECT_NE(u->mainGameData->__uid, game->data->__uid);

    Main::ME->user = u;
    // A game that cannot be saved now holds the save back for the next frames.
    game->destroyed = true;
    EXPECT_FALSE(Main::ME->writeSave());
    EXPECT_TRUE(Main::ME->waitToSave);
    game->destroyed = false;
    ASSERT_TRUE(Main::ME->writeSave());
    rt::Bytes* file = slotBytes(0);
    EXPECT_EQ(Save::readHeader(file)->flags, 463);
    EXPECT_TRUE(Save::gameExists());

    binser::Serializer::resetCounters();
    User* back = Save::readSave(file);
    expectSameProfile(back, u);
    ASSERT_NE(back->mainGame, nullptr);
    EXPECT_EQ(back->mainGame->user, back);
    EXPECT_EQ(back->mainGame->data->money, 999);
    EXPECT_EQ(back->mainGame->data->gameSeed, 77);
    EXPECT_EQ(back->mainGame->shopTypeChance, -2);
    EXPECT_EQ(back->mainGame->endGameAchievements->length(), 1);
    ASSERT_NE(back->mainGameData, nullptr);
    EXPECT_EQ(back->mainGameData->money, 345);
    ASSERT_NE(back->mainGameData->sUser, nullptr);
    EXPECT_NE(back->mainGameData->sUser, back);
    EXPECT_EQ(back->game, nullptr);

    // Resuming makes the saved game the running one again.
    pr::Game::ME = nullptr;
    back->activateMainGame();
    EXPECT_EQ(back->game, back->mainGame);
    EXPECT_EQ(pr::Game::ME, back->mainGame);
    EXPECT_TRUE(libs::Process::ROOTS->remove(back->mainGame));
}

TEST_F(tool_SaveSlots, AnotherVersionMarkerDropsTheGameAndResumesFromTheLevelStart) {
    User* u = richProfile();
    u->newGame(77, level(u"Sewers"), false, LaunchMode::of(K::NewGame));
    u->game->data->money = 50;
    Save::syncGameData(u, u->game->data, u->game);
    u->deathMoney = 99;  // after the level start: only the full save knows it
    rt::Bytes* full = Save::genSave(u, false);

    struct Case {
        const char16_t* version;
        bool usable, game;
        rt::Int deathMoney;  // 12: the profile of the level start
    };
    for (const Case& c : {Case{u"00005ca1ab1e0000000000000000000300300000", true, true, 99},
                          Case{u"11115ca1ab1e0000000000000000000300300000", true, false, 12},
                          Case{u"00005ca1ab1e0000000000000000000200300000", true, false, 12},
                          Case{u"00005ca1ab1e0000000000000000000400300000", false, false, 0}}) {
        rt::Bytes* file = withVersion(full, c.version);
        EXPECT_EQ(Save::canUseSave(file, Save::readHeader(file)), c.usable);
        User* back = Save::readSave(file);
        if (!c.usable) {
            EXPECT_EQ(back, nullptr);
            continue;
        }
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->mainGame != nullptr, c.game) << rt::String::fromUnits(c.version).toStdString();
        EXPECT_EQ(back->deathMoney, c.deathMoney);
        ASSERT_NE(back->mainGameData, nullptr);
        EXPECT_EQ(back->mainGameData->money, 50);
        EXPECT_EQ(back->mainGameData->mainLevel.toStdString(), "Sewers");
    }
}

TEST_F(tool_SaveSlots, ARunWhoseLevelIsGoneIsEndedOnLoading) {
    User* u = richProfile();
    u->itemMeta->unlockItem(u"Money1");
    u->newGame(1, level(u"PrisonStart"), false, LaunchMode::of(K::NewGame));
    u->game->data->mainLevel = u"RemovedLevel";
    u->game->data->money = 80;
    Save::syncGameData(u, u->game->data, u->game);
    Main::ME->user = u;
    ASSERT_TRUE(Main::ME->writeSave());
    User* back = Save::tryLoad();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->hasMainGame());
    EXPECT_EQ(back->deathMoney, 80);  // the ended run's money is carried over
}

TEST_F(tool_SaveSlots, DamagedOrForeignFilesAreNotUsedButStillListed) {
    User* u = richProfile();
    rt::Bytes* good = Save::genSave(u, false);
    for (rt::Int at : {0, 4, 10, 30, 50, 56, 70, good->length() - 1}) {
        rt::Bytes* bad = good->sub(0, good->length());
        bad->set(at, static_cast<std::uint8_t>(bad->get(at) ^ 0x01));
        EXPECT_EQ(Save::readHeader(bad), nullptr) << at;
        EXPECT_EQ(Save::readSave(bad), nullptr) << at;
    }
    // The general magic with the older format byte reads the same.
    rt::Bytes* retro = good->sub(0, good->length());
    retro->setInt32(0, Save::HSIGN);
    retro->set(4, 1);
    retro->fill(5, 20, 0);
    retro->blit(5, rt::Digest::sha1(retro), 0, 20);
    expectSameProfile(Save::readSave(retro), u);

    // An experimental save is not usable; a save of an old build keeps its profile out.
    tool::SaveHeader* h = Save::readHeader(good);
    rt::Bytes* payload = rt::Zlib::uncompress(good->sub(59, good->length() - 59));
    h->flags |= 1 << static_cast<rt::Int>(SaveContent::S_Experimental);
    EXPECT_FALSE(Save::canUseSave(Save::packData(payload, h), Save::readHeader(Save::packData(payload, h))));
    h = Save::readHeader(good);
    h->buildDate = u"2017-04-01";
    EXPECT_EQ(Save::readSave(Save::packData(payload, h)), nullptr);

    tool::File::saveBytes(Save::fileName(1), good->sub(0, 40));
    tool::File::saveBytes(Save::fileName(2), good);
    auto* slots = Save::listSlots();
    EXPECT_TRUE(slots->get(1)->exists);
    EXPECT_FALSE(slots->get(1)->usable);
    EXPECT_EQ(slots->get(1)->header, nullptr);
    EXPECT_TRUE(slots->get(2)->usable);
    EXPECT_EQ(slots->get(2)->user, nullptr);  // profiles only when asked for
    for (rt::Int i : {0, 3, 4, 5, 6}) {
        EXPECT_FALSE(slots->get(i)->exists);
        EXPECT_TRUE(slots->get(i)->usable);
        EXPECT_FALSE(slots->get(i)->loadError);
        EXPECT_FALSE(slots->get(i)->lastChange.has_value());
    }
}

TEST_F(tool_SaveSlots, AnUnreadableSlotIsKeptAsideBeforeANewProfileReplacesIt) {
    // A save of a build too old to hold a usable profile: the slot is offered for a new game.
    rt::Bytes* good = Save::genSave(richProfile(), false);
    tool::SaveHeader* h = Save::readHeader(good);
    h->buildDate = u"2017-04-01";
    rt::Bytes* old = Save::packData(rt::Zlib::uncompress(good->sub(59, good->length() - 59)), h);
    tool::File::saveBytes(Save::fileName(), old);
    ASSERT_TRUE(Save::canUseCurrent());
    EXPECT_EQ(Save::tryLoad(), nullptr);
    rt::Bytes* kept = tool::File::getBytes(Save::fileName() + u".bak");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->equals(old));
    // The new profile's first save replaces the slot; the player's old file stays beside it.
    Save::save(User::create(), true);
    EXPECT_NE(Save::tryLoad(), nullptr);
    EXPECT_TRUE(tool::File::getBytes(Save::fileName() + u".bak")->equals(old));

    // A file whose digest holds but whose profile does not read is reported, kept and not used.
    tool::SaveHeader* hd = Save::readHeader(good);
    rt::Bytes* payload = rt::Zlib::uncompress(good->sub(59, good->length() - 59));
    rt::Bytes* spoiled = payload->sub(0, payload->length());
    for (rt::Int i = 8; i < spoiled->length(); i += 7) spoiled->set(i, static_cast<std::uint8_t>(spoiled->get(i) ^ 0x5A));
    rt::Bytes* edited = Save::packData(spoiled, hd);
    tool::File::saveBytes(Save::fileName(), edited);
    EXPECT_EQ(Save::tryLoad(), nullptr);
    EXPECT_TRUE(tool::File::getBytes(Save::fileName() + u".bak")->equals(edited));

    // A slot that reads keeps no copy.
    Save::save(User::create(), true);
    tool::File::delete_(Save::fileName() + u".bak", true);
    EXPECT_NE(Save::tryLoad(), nullptr);
    EXPECT_EQ(tool::File::getBytes(Save::fileName() + u".bak"), nullptr);
}

TEST_F(tool_SaveSlots, SlotsAreCopiedAndTheHomunculusAnswerIsKept) {
    tool::File::saveBytes(Save::fileName(2), Save::genSave(richProfile(), false));
    EXPECT_FALSE(Save::hasHomunculus());
    Save::copy(2, 5);
    EXPECT_TRUE(slotBytes(5)->equals(slotBytes(2)));
    Save::copy(6, 4);  // nothing to copy
    EXPECT_FALSE(tool::File::exists(Save::fileName(4)));

    // Saving a profile that owns the key answers at once.
    User* withKey = User::create();
    withKey->itemMeta->addPermanentItem(u"HomKey");
    rt::Bytes* file = Save::genSave(withKey, false);
    EXPECT_TRUE(Save::hasHomunculus());
    // Otherwise the slots are walked once, and the answer is kept.
    Save::HAS_SLOT_WITH_HOMUNCULUS = std::nullopt;
    tool::File::saveBytes(Save::fileName(6), file);
    EXPECT_TRUE(Save::hasHomunculus());
    Save::delete_(6);
    EXPECT_FALSE(tool::File::exists(Save::fileName(6)));
    EXPECT_TRUE(Save::hasHomunculus());
}

TEST_F(tool_SaveSlots, OnlyDataChunksGoIntoThePayload) {
    auto* chunks = new rt::Map<rt::Int, rt::Bytes*>();
    chunks->set(static_cast<rt::Int>(SaveContent::S_Date), rt::Bytes::alloc(8));
    chunks->set(static_cast<rt::Int>(SaveContent::S_User), rt::Bytes::alloc(3));
    rt::Int mask = 0;
    rt::Bytes* payload = Save::packChunks(chunks, mask);
    EXPECT_EQ(mask, 64 + 1 + 8);
    EXPECT_EQ(payload->length(), 4 + 3 + 4 + 8);
    EXPECT_EQ(payload->getInt32(0), 3);  // the profile first, whatever the insertion order
    chunks->set(static_cast<rt::Int>(SaveContent::S_UsesMods), rt::Bytes::alloc(1));
    EXPECT_EQ(errorOf([&] { Save::packChunks(chunks, mask); }).toStdString(), "not a data chunk: S_UsesMods");
}

TEST_F(tool_SaveSlots, TheErrorReportCarriesTheProfile) {
    User* u = richProfile();
    Main::ME->user = u;
    auto* report = new rt::DynRecord();
    tool::ErrorHandler::prepareCommonObj(report);
    rt::Dyn user = report->get(u"user");
    ASSERT_FALSE(user.isNull());
    rt::DynRecord* r = user.asRecord();
    EXPECT_EQ(r->get(u"userId").asInt(), u->userId);
    EXPECT_EQ(r->get(u"heroSkin").asString().toStdString(), "Pirate");
    EXPECT_EQ(r->get(u"bossRuneActivated").asInt(), 1);
    EXPECT_EQ(r->get(u"deathMoney").asInt(), 12);
    EXPECT_EQ(r->get(u"permanentItems").asArray()->length(), 1);
    EXPECT_EQ(r->get(u"story").asRecord()->get(u"npcs").asRecord()->get(u"Tailor").asInt(), 2);
    bool sawCheap = false;
    for (const rt::Dyn& e : *r->get(u"itemProgress").asArray())
        if (e.asRecord()->get(u"item").asString() == u"Cheap") {
            sawCheap = true;
            EXPECT_EQ(e.asRecord()->get(u"investedDeziz").asInt(), 7);
        }
    EXPECT_TRUE(sawCheap);
}
