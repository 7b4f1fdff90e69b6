// The engine's reflection: readable type names, and member declarations kept per type.
#include "platform/core/reflection.h"

#include <gtest/gtest.h>

#include "platform/core/transform.h"

namespace {

// Checks that type names come out as spelled in code and that member declarations are looked up by
// type, with Probe supplying two fields to declare.
class Probe final : public engine::Behaviour {
public:
  int a = 0;
  int b = 0;
};

TEST(ReflectionTest, TypeNamesReadAsWrittenInCode) {
  EXPECT_EQ(engine::TypeName<engine::Transform>(), "engine::Transform");
  EXPECT_EQ(engine::TypeName<int>(), "int");
}

TEST(ReflectionTest, DeclarationsAreKeptPerTypeInOrderAndADeclarationReplacesTheLast) {
  // A type with no declaration gives an empty list, not an error.
  EXPECT_TRUE(engine::DeclaredMembers::Of(typeid(engine::Transform)).empty());
  engine::DeclaredMembers::Declare<Probe>({engine::Field("a", &Probe::a)});
  // Names the fields in reverse, so the result shows declaration order, not class order, and "a"
  // appears once.
  engine::DeclaredMembers::Declare<Probe>(
      {engine::Field("b", &Probe::b), engine::Field("a", &Probe::a)});
  const auto& members = engine::DeclaredMembers::Of(typeid(Probe));
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].name, "b");
  EXPECT_EQ(members[1].name, "a");
  EXPECT_EQ(members[0].kind, engine::MemberKind::Field);
}

}  // namespace
