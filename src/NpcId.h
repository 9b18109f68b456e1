#pragma once
// The non-player characters, as the story counts their progress and rooms name them. Saved by
// constructor position: never reorder, only append.
#include "binser/EnumDecl.h"

VV_ENUM(NpcId, u"NpcId", Knight, Scribe, Collector, Docker, PlagueDoctor, SewerCreature, CryptDemon, Sign, Berserk,
        ScoringGuy, InternMerchant, Blacksmith, PerkMaster, SmallBlacksmith, ChallengeGuy, Tailor, GlitchedKnight,
        TickPriest, CollectorIntern, TrainingKnight, TrainingKnightBoss, AspectMaster, Fisherfish, Banker,
        PiggyBankKid, DedoriroLibrarian, DedoriroMimic, DedoriroHidden, RuneKnightBug, BossRushNPC, Architect,
        ClimbTheTowerWisp, VeskarNpc, TavrekNpc, CollectorIrelle, Elsin)
