#include "opponents/AttackerKinds.h"

#include "engine/core/Object.h"

namespace rg {

namespace {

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
  return kAttackerKindRules[0];
}

Attacker* FindAttackerKind(const Object& attacker, AttackerKind kind) {
  for (const auto& component : attacker.components())
    if (auto* typed = ComponentCast<Attacker>(component.get()); typed && typed->kind() == kind)
      return typed;
  return nullptr;
}

std::vector<Attacker*> AttackerKindsOf(const Object& attacker, bool useSingleBoss) {
  std::vector<Attacker*> kinds;
  for (const auto& rule : kAttackerKindRules)
    if (Selected(rule, useSingleBoss))
      if (Attacker* found = FindAttackerKind(attacker, rule.kind)) kinds.push_back(found);
  return kinds;
}

}  // namespace rg
