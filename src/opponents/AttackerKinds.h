#pragma once

#include <array>
#include <vector>

#include "opponents/Attacker.h"

namespace rg {

class Object;

// How the squad treats one attacker kind. This table is the one place that knows the kinds;
// a new kind is a new row and a new Attacker subclass.
struct AttackerKindRule {
  enum class BossForm { NotABoss, SingleBossMode, GroupBossMode };
  AttackerKind kind;
  // The squad starts it even while its ball is in flight (the alley-oop dunker's ball is the
  // pass, which is already on its way when it runs in).
  bool playsWhileBallShooting;
  // The two boss forms: each plays only in its own mode ("Use Single Boss").
  BossForm bossForm;
};

inline constexpr std::array<AttackerKindRule, 6> kAttackerKindRules{{
    {AttackerKind::Shooter, false, AttackerKindRule::BossForm::NotABoss},
    {AttackerKind::Dunker, false, AttackerKindRule::BossForm::NotABoss},
    {AttackerKind::AlleyOopDunker, true, AttackerKindRule::BossForm::NotABoss},
    {AttackerKind::TrampolinePlayer, false, AttackerKindRule::BossForm::NotABoss},
    {AttackerKind::BossV2, false, AttackerKindRule::BossForm::SingleBossMode},
    {AttackerKind::BossV1, false, AttackerKindRule::BossForm::GroupBossMode},
}};

const AttackerKindRule& RuleOf(AttackerKind kind);

// The kinds `attacker` carries, in table order; of the two boss forms only the one that the
// single-boss mode selects.
std::vector<Attacker*> AttackerKindsOf(const Object& attacker, bool useSingleBoss);

// The component of one kind on `attacker`, or none.
Attacker* FindAttackerKind(const Object& attacker, AttackerKind kind);

}  // namespace rg
