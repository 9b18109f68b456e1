// Start-up values of game classes, one row a class, checked as soon as the class exists in the
// tree. A class whose header is not there yet has no row to check; once it lands, its row compiles
// against it, so a class that forgets one of these values fails to build this test, and a class
// registered for saving under a name whose row cannot see it fails RegisteredClassesHaveTheirRow.
#include <gtest/gtest.h>

#include "binser/ClassInfo.h"
#include "rt/String.h"

#if __has_include("Entity.h")
#include "Entity.h"
#define ROW_Entity true
TEST(StaticValues, Entity) {
    EXPECT_EQ(Entity::maxAffects, 92);
    EXPECT_EQ(rt::String(Entity::str_fatalFallDmg), rt::String(u"fatalFallDmg"));
}
#else
#define ROW_Entity false
#endif

#if __has_include("en/Hero.h")
#include "en/Hero.h"
#define ROW_en_Hero true
TEST(StaticValues, en_Hero) {
    EXPECT_EQ(en::Hero::MAX_NEARBY_DIST, 20);
}
#else
#define ROW_en_Hero false
#endif

#if __has_include("tool/Chain.h")
#include "tool/Chain.h"
#define ROW_tool_Chain true
TEST(StaticValues, tool_Chain) {
    EXPECT_EQ(tool::Chain::maxSegmentCount, 100);
}
#else
#define ROW_tool_Chain false
#endif

#if __has_include("en/BodyPart.h")
#include "en/BodyPart.h"
#define ROW_en_BodyPart true
TEST(StaticValues, en_BodyPart) {
    EXPECT_EQ(rt::String(en::BodyPart::cadaverExp), rt::String(u"cadaverExp"));
}
#else
#define ROW_en_BodyPart false
#endif

#if __has_include("Viewport.h")
#include "Viewport.h"
#define ROW_Viewport true
TEST(StaticValues, Viewport) {
    EXPECT_EQ(Viewport::_NATIVE_WIDTH, 683);
}
#else
#define ROW_Viewport false
#endif

#if __has_include("pr/Level.h")
#include "pr/Level.h"
#define ROW_pr_Level true
TEST(StaticValues, pr_Level) {
    EXPECT_EQ(pr::Level::cirColBufferMaxCount, 1024);
}
#else
#define ROW_pr_Level false
#endif

#if __has_include("tool/Weapon.h")
#include "tool/Weapon.h"
#define ROW_tool_Weapon true
TEST(StaticValues, tool_Weapon) {
    EXPECT_EQ(tool::Weapon::WEAPON_GLOW_KEY, 255);
}
#else
#define ROW_tool_Weapon false
#endif

#if __has_include("tool/mainSkills/DiveAttack.h")
#include "tool/mainSkills/DiveAttack.h"
#define ROW_tool_mainSkills_DiveAttack true
TEST(StaticValues, tool_mainSkills_DiveAttack) {
    EXPECT_EQ(tool::mainSkills::DiveAttack::DEFAULT_HEIGHT_IGNORED, 2);
}
#else
#define ROW_tool_mainSkills_DiveAttack false
#endif

#if __has_include("level/MobsGen.h")
#include "level/MobsGen.h"
#define ROW_level_MobsGen true
TEST(StaticValues, level_MobsGen) {
    EXPECT_EQ(level::MobsGen::MIN_PLATFORM_WIDTH, 4);
}
#else
#define ROW_level_MobsGen false
#endif

#if __has_include("tool/EntityLight.h")
#include "tool/EntityLight.h"
#define ROW_tool_EntityLight true
TEST(StaticValues, tool_EntityLight) {
    EXPECT_EQ(rt::String(tool::EntityLight::DEBUG_LIGHTS_FLAGS), rt::String(u"elights"));
}
#else
#define ROW_tool_EntityLight false
#endif

#if __has_include("en/inter/MerchantPan.h")
#include "en/inter/MerchantPan.h"
#define ROW_en_inter_MerchantPan true
TEST(StaticValues, en_inter_MerchantPan) {
    EXPECT_EQ(rt::String(en::inter::MerchantPan::k), rt::String(u"Pan"));
}
#else
#define ROW_en_inter_MerchantPan false
#endif

#if __has_include("en/inter/RandomWeaponSpawner.h")
#include "en/inter/RandomWeaponSpawner.h"
#define ROW_en_inter_RandomWeaponSpawner true
TEST(StaticValues, en_inter_RandomWeaponSpawner) {
    EXPECT_EQ(en::inter::RandomWeaponSpawner::QUALITY_LEVEL_COUNT, 3);
}
#else
#define ROW_en_inter_RandomWeaponSpawner false
#endif

#if __has_include("en/mob/AggressiveZombie.h")
#include "en/mob/AggressiveZombie.h"
#define ROW_en_mob_AggressiveZombie true
TEST(StaticValues, en_mob_AggressiveZombie) {
    EXPECT_EQ(en::mob::AggressiveZombie::METAL_LEG_HIT_FRAME, 24);
}
#else
#define ROW_en_mob_AggressiveZombie false
#endif

#if __has_include("en/CrossEntity.h")
#include "en/CrossEntity.h"
#define ROW_en_CrossEntity true
TEST(StaticValues, en_CrossEntity) {
    EXPECT_EQ(en::CrossEntity::NB_ONION, 4);
    EXPECT_EQ(en::CrossEntity::DELAY_COUNTER, 1);
}
#else
#define ROW_en_CrossEntity false
#endif

#if __has_include("en/inter/zdoor/ChallengeZDoor.h")
#include "en/inter/zdoor/ChallengeZDoor.h"
#define ROW_en_inter_zdoor_ChallengeZDoor true
TEST(StaticValues, en_inter_zdoor_ChallengeZDoor) {
    EXPECT_EQ(en::inter::zdoor::ChallengeZDoor::DEF_TEXT_COLOR, 0xA9B5CF);
}
#else
#define ROW_en_inter_zdoor_ChallengeZDoor false
#endif

#if __has_include("cine/Section.h")
#include "cine/Section.h"
#define ROW_cine_Section true
TEST(StaticValues, cine_Section) {
    EXPECT_EQ(cine::Section::BIG_SPACER_SIZE, 10);
    EXPECT_EQ(cine::Section::SMALL_SPACER_SIZE, 3);
}
#else
#define ROW_cine_Section false
#endif

#if __has_include("cine/Credits.h")
#include "cine/Credits.h"
#define ROW_cine_Credits true
TEST(StaticValues, cine_Credits) {
    EXPECT_EQ(cine::Credits::DP_BACKGROUND, 0);
    EXPECT_EQ(cine::Credits::DP_CONTENT, 1);
    EXPECT_DOUBLE_EQ(cine::Credits::FADE_TIME, 1.3);
    EXPECT_DOUBLE_EQ(cine::Credits::KEEP_TIME, 3.5);
}
#else
#define ROW_cine_Credits false
#endif

#if __has_include("en/inter/BigBell.h")
#include "en/inter/BigBell.h"
#define ROW_en_inter_BigBell true
TEST(StaticValues, en_inter_BigBell) {
    EXPECT_DOUBLE_EQ(en::inter::BigBell::MAX_BALL_ANG, 0.34);
}
#else
#define ROW_en_inter_BigBell false
#endif

#if __has_include("en/inter/DarknessRemover.h")
#include "en/inter/DarknessRemover.h"
#define ROW_en_inter_DarknessRemover true
TEST(StaticValues, en_inter_DarknessRemover) {
    EXPECT_DOUBLE_EQ(en::inter::DarknessRemover::LOW_LIFE, 0.2);
}
#else
#define ROW_en_inter_DarknessRemover false
#endif

#if __has_include("en/inter/WallEgg.h")
#include "en/inter/WallEgg.h"
#define ROW_en_inter_WallEgg true
TEST(StaticValues, en_inter_WallEgg) {
    EXPECT_DOUBLE_EQ(en::inter::WallEgg::HATCH_DURATION, 0.7);
}
#else
#define ROW_en_inter_WallEgg false
#endif

#if __has_include("en/CrowManager.h")
#include "en/CrowManager.h"
#define ROW_en_CrowManager true
TEST(StaticValues, en_CrowManager) {
    EXPECT_EQ(en::CrowManager::xSpawnPadding, 150);
    EXPECT_EQ(en::CrowManager::ySpawnPadding, 150);
}
#else
#define ROW_en_CrowManager false
#endif

#if __has_include("en/deco/CellFlask.h")
#include "en/deco/CellFlask.h"
#define ROW_en_deco_CellFlask true
TEST(StaticValues, en_deco_CellFlask) {
    EXPECT_EQ(en::deco::CellFlask::DP_ITEM, 0);
    EXPECT_EQ(en::deco::CellFlask::DP_LIQU, 1);
    EXPECT_EQ(en::deco::CellFlask::DP_FLASK, 2);
    EXPECT_EQ(en::deco::CellFlask::DP_GLOW, 3);
}
#else
#define ROW_en_deco_CellFlask false
#endif

#if __has_include("en/deco/paintings/MedusaPainting.h")
#include "en/deco/paintings/MedusaPainting.h"
#define ROW_en_deco_paintings_MedusaPainting true
TEST(StaticValues, en_deco_paintings_MedusaPainting) {
    EXPECT_EQ(rt::String(en::deco::paintings::MedusaPainting::baseSpriteName), rt::String(u"animatedPainting/wallJunk_medusaPainting"));
    EXPECT_EQ(rt::String(en::deco::paintings::MedusaPainting::animSpriteName), rt::String(u"animatedPainting/wallJunk_medusa"));
    EXPECT_EQ(rt::String(en::deco::paintings::MedusaPainting::fadeSpriteName), rt::String(u"animatedPainting/wallJunk_medusaDissapear"));
}
#else
#define ROW_en_deco_paintings_MedusaPainting false
#endif

#if __has_include("cine/queen/EnterRoomQueenBoss.h")
#include "cine/queen/EnterRoomQueenBoss.h"
#define ROW_cine_queen_EnterRoomQueenBoss true
TEST(StaticValues, cine_queen_EnterRoomQueenBoss) {
    EXPECT_EQ(cine::queen::EnterRoomQueenBoss::textboxXOffset, -75);
}
#else
#define ROW_cine_queen_EnterRoomQueenBoss false
#endif

#if __has_include("pow/Taunt.h")
#include "pow/Taunt.h"
#define ROW_pow_Taunt true
TEST(StaticValues, pow_Taunt) {
    EXPECT_DOUBLE_EQ(pow::Taunt::VOLTEDIVIDER, 4.0);
    EXPECT_DOUBLE_EQ(pow::Taunt::SPEEDMULTIPLIER, 1.5);
    EXPECT_DOUBLE_EQ(pow::Taunt::TPCHARGE, 0.25);
    EXPECT_DOUBLE_EQ(pow::Taunt::CASTSPEEDMULT, 1.5);
    EXPECT_DOUBLE_EQ(pow::Taunt::COOLDOWNSPEEDMULT, 2.0);
    EXPECT_DOUBLE_EQ(pow::Taunt::DMGMULT, 0.5);
}
#else
#define ROW_pow_Taunt false
#endif

#if __has_include("pow/DiverseDeckWatcher.h")
#include "pow/DiverseDeckWatcher.h"
#define ROW_pow_DiverseDeckWatcher true
TEST(StaticValues, pow_DiverseDeckWatcher) {
    EXPECT_EQ(rt::String(pow::DiverseDeckWatcher::gameDataChargekeyName), rt::String(u"DiverseDeckWatcher_Charge"));
}
#else
#define ROW_pow_DiverseDeckWatcher false
#endif

#if __has_include("tool/hero/activeSkills/TavrekActiveSkillsManager.h")
#include "tool/hero/activeSkills/TavrekActiveSkillsManager.h"
#define ROW_tool_hero_activeSkills_TavrekActiveSkillsManager true
TEST(StaticValues, tool_hero_activeSkills_TavrekActiveSkillsManager) {
    EXPECT_EQ(tool::hero::activeSkills::TavrekActiveSkillsManager::MAX_HEARTS, 30);
}
#else
#define ROW_tool_hero_activeSkills_TavrekActiveSkillsManager false
#endif

#if __has_include("ui/hud/Skill.h")
#include "ui/hud/Skill.h"
#define ROW_ui_hud_Skill true
TEST(StaticValues, ui_hud_Skill) {
    EXPECT_EQ(ui::hud::Skill::ICON_SIZE, 24);
    EXPECT_EQ(ui::hud::Skill::ICONBG_SIZE, 30);
}
#else
#define ROW_ui_hud_Skill false
#endif

#if __has_include("ui/hud/HeartCounter.h")
#include "ui/hud/HeartCounter.h"
#define ROW_ui_hud_HeartCounter true
TEST(StaticValues, ui_hud_HeartCounter) {
    EXPECT_EQ(ui::hud::HeartCounter::WIDTH, 24);
    EXPECT_EQ(ui::hud::HeartCounter::HEIGHT, 14);
}
#else
#define ROW_ui_hud_HeartCounter false
#endif

#if __has_include("ui/LevelCard.h")
#include "ui/LevelCard.h"
#define ROW_ui_LevelCard true
TEST(StaticValues, ui_LevelCard) {
    EXPECT_EQ(ui::LevelCard::CARD_MAX_WIDTH, 320);
    EXPECT_EQ(ui::LevelCard::CARD_MAX_HEIGHT, 180);
}
#else
#define ROW_ui_LevelCard false
#endif

#if __has_include("ui/hud/MiniMap.h")
#include "ui/hud/MiniMap.h"
#define ROW_ui_hud_MiniMap true
TEST(StaticValues, ui_hud_MiniMap) {
    EXPECT_EQ(ui::hud::MiniMap::INNER_PADDING, 2);
    EXPECT_DOUBLE_EQ(ui::hud::MiniMap::ICON_SCALE, 0.25);
    EXPECT_EQ(ui::hud::MiniMap::REFRESH_RANGE, 20);
}
#else
#define ROW_ui_hud_MiniMap false
#endif

#if __has_include("en/mob/Earthquaker.h")
#include "en/mob/Earthquaker.h"
#define ROW_en_mob_Earthquaker true
TEST(StaticValues, en_mob_Earthquaker) {
    EXPECT_EQ(en::mob::Earthquaker::FOOT_GROUND_F0, 10);
    EXPECT_EQ(en::mob::Earthquaker::FOOT_GROUND_F1, 35);
}
#else
#define ROW_en_mob_Earthquaker false
#endif

#if __has_include("en/mob/StompSkeleton.h")
#include "en/mob/StompSkeleton.h"
#define ROW_en_mob_StompSkeleton true
TEST(StaticValues, en_mob_StompSkeleton) {
    EXPECT_EQ(en::mob::StompSkeleton::N_CONSECUTIVE_STOMPS, 6);
    EXPECT_DOUBLE_EQ(en::mob::StompSkeleton::STOMP_LEN, 62.4);
}
#else
#define ROW_en_mob_StompSkeleton false
#endif

#if __has_include("en/mob/FlyingCrow.h")
#include "en/mob/FlyingCrow.h"
#define ROW_en_mob_FlyingCrow true
TEST(StaticValues, en_mob_FlyingCrow) {
    EXPECT_DOUBLE_EQ(en::mob::FlyingCrow::flyingMagnitude, 0.05);
    EXPECT_DOUBLE_EQ(en::mob::FlyingCrow::flyingSpeedFactor, 0.1);
}
#else
#define ROW_en_mob_FlyingCrow false
#endif

#if __has_include("en/mob/boss/Giant.h")
#include "en/mob/boss/Giant.h"
#define ROW_en_mob_boss_Giant true
TEST(StaticValues, en_mob_boss_Giant) {
    EXPECT_DOUBLE_EQ(en::mob::boss::Giant::BREATHE_SPEED, 0.04);
}
#else
#define ROW_en_mob_boss_Giant false
#endif

#if __has_include("en/mob/boss/giant/Arm.h")
#include "en/mob/boss/giant/Arm.h"
#define ROW_en_mob_boss_giant_Arm true
TEST(StaticValues, en_mob_boss_giant_Arm) {
    EXPECT_EQ(en::mob::boss::giant::Arm::UPPER_LEN, 300);
}
#else
#define ROW_en_mob_boss_giant_Arm false
#endif

#if __has_include("en/mob/boss/giant/Hand.h")
#include "en/mob/boss/giant/Hand.h"
#define ROW_en_mob_boss_giant_Hand true
TEST(StaticValues, en_mob_boss_giant_Hand) {
    EXPECT_EQ(en::mob::boss::giant::Hand::N_CONSECUTIVE_STOMPS, 6);
}
#else
#define ROW_en_mob_boss_giant_Hand false
#endif

namespace {
struct Row {
    const char16_t* name;
    bool checked;
};
const Row ROWS[] = {
    {u"Entity", ROW_Entity},
    {u"en.Hero", ROW_en_Hero},
    {u"tool.Chain", ROW_tool_Chain},
    {u"en.BodyPart", ROW_en_BodyPart},
    {u"Viewport", ROW_Viewport},
    {u"pr.Level", ROW_pr_Level},
    {u"tool.Weapon", ROW_tool_Weapon},
    {u"tool.mainSkills.DiveAttack", ROW_tool_mainSkills_DiveAttack},
    {u"level.MobsGen", ROW_level_MobsGen},
    {u"tool.EntityLight", ROW_tool_EntityLight},
    {u"en.inter.MerchantPan", ROW_en_inter_MerchantPan},
    {u"en.inter.RandomWeaponSpawner", ROW_en_inter_RandomWeaponSpawner},
    {u"en.mob.AggressiveZombie", ROW_en_mob_AggressiveZombie},
    {u"en.CrossEntity", ROW_en_CrossEntity},
    {u"en.inter.zdoor.ChallengeZDoor", ROW_en_inter_zdoor_ChallengeZDoor},
    {u"cine.Section", ROW_cine_Section},
    {u"cine.Credits", ROW_cine_Credits},
    {u"en.inter.BigBell", ROW_en_inter_BigBell},
    {u"en.inter.DarknessRemover", ROW_en_inter_DarknessRemover},
    {u"en.inter.WallEgg", ROW_en_inter_WallEgg},
    {u"en.CrowManager", ROW_en_CrowManager},
    {u"en.deco.CellFlask", ROW_en_deco_CellFlask},
    {u"en.deco.paintings.MedusaPainting", ROW_en_deco_paintings_MedusaPainting},
    {u"cine.queen.EnterRoomQueenBoss", ROW_cine_queen_EnterRoomQueenBoss},
    {u"pow.Taunt", ROW_pow_Taunt},
    {u"pow.DiverseDeckWatcher", ROW_pow_DiverseDeckWatcher},
    {u"tool.hero.activeSkills.TavrekActiveSkillsManager", ROW_tool_hero_activeSkills_TavrekActiveSkillsManager},
    {u"ui.hud.Skill", ROW_ui_hud_Skill},
    {u"ui.hud.HeartCounter", ROW_ui_hud_HeartCounter},
    {u"ui.LevelCard", ROW_ui_LevelCard},
    {u"ui.hud.MiniMap", ROW_ui_hud_MiniMap},
    {u"en.mob.Earthquaker", ROW_en_mob_Earthquaker},
    {u"en.mob.StompSkeleton", ROW_en_mob_StompSkeleton},
    {u"en.mob.FlyingCrow", ROW_en_mob_FlyingCrow},
    {u"en.mob.boss.Giant", ROW_en_mob_boss_Giant},
    {u"en.mob.boss.giant.Arm", ROW_en_mob_boss_giant_Arm},
    {u"en.mob.boss.giant.Hand", ROW_en_mob_boss_giant_Hand},
};
}  // namespace

TEST(StaticValues, RegisteredClassesHaveTheirRow) {
    for (const Row& row : ROWS) {
        binser::ClassInfo* cl = binser::ClassInfo::find(rt::String::fromUnits(row.name));
        if (cl && !cl->isPlaceholder())
            EXPECT_TRUE(row.checked) << rt::String::fromUnits(row.name).toStdString()
                                     << " is built but its header is not where its row looks";
    }
}
