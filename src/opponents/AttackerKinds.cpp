/*
 * Turns the attacker components on one object into the list the squad acts on. Both lookups cast a
 * component to Attacker and compare its kind(); AttackerKindsOf also uses the rule table, for the
 * order and the boss mode.
 */
#include "opponents/AttackerKinds.h"

#include "engine/core/Object.h"

namespace rg {

namespace {

// An ordinary kind passes in either mode. With useSingleBoss true, BossV2 passes and BossV1 does
// not; with false it is the other way round.
bool Selected(const AttackerKindRule& rule, bool useSingleBoss) {
  switch (rule.bossForm) {
    case AttackerKindRule::BossForm::SingleBossMode:
      return useSingleBoss;
    case AttackerKindRule::BossForm::GroupBossMode:
      return !useSingleBoss;
    case AttackerKindRule::BossForm::NotABoss:
      break;
  }
  return true;
}

}  // namespace

const AttackerKindRule& RuleOf(AttackerKind kind) {
  for (const auto& rule : kAttackerKindRules)
    if (rule.kind == kind) return rule;
  // A kind without a row gets the first row, the Shooter's, so callers need no null check.
  return kAttackerKindRules[0];
}

Attacker* FindAttackerKind(const Object& attacker, AttackerKind kind) {
  for (const auto& component : attacker.components())
    if (auto* typed = ComponentCast<Attacker>(component.get()); typed && typed->kind() == kind)
      return typed;
  return nullptr;
}

// One walk over the components (the autoplay player asks for every attacker every frame):
// the first component of each kind, by the table's rows.
std::vector<Attacker*> AttackerKindsOf(const Object& attacker, bool useSingleBoss) {
  // A null entry means that no component of that row's kind has been met yet; a filled one is not
  // overwritten.
  std::array<Attacker*, kAttackerKindRules.size()> byRule{};
  for (const auto& component : attacker.components())
    if (auto* typed = ComponentCast<Attacker>(component.get()))
      for (size_t row = 0; row < kAttackerKindRules.size(); ++row)
        if (kAttackerKindRules[row].kind == typed->kind() && !byRule[row]) byRule[row] = typed;
  std::vector<Attacker*> kinds;
  for (size_t row = 0; row < kAttackerKindRules.size(); ++row)
    if (byRule[row] && Selected(kAttackerKindRules[row], useSingleBoss))
      kinds.push_back(byRule[row]);
  return kinds;
}

}  // namespace rg
