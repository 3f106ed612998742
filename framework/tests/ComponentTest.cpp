/*
 * Checks the ownership rules of components: the order in which an owner frees what it owns,
 * removal from the owner's list, lookup by name and the loading state. Probe objects append their
 * names to the shared list destroyed, from which two tests read the order; those tests clear it
 * first, as it outlives each test.
 */
#include "framework/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvadin::framework {
namespace {

std::vector<std::string> destroyed;

class Probe : public TComponent {
  public:
    Probe(TComponent* owner, const std::string& name) : TComponent(owner) { SetName(name); }
    // Name() still works here because the TComponent part is destroyed after this body.
    ~Probe() override { destroyed.push_back(Name()); }
    void BeforeDestruction() override {
        TComponent::BeforeDestruction();
        destroyed.push_back("before " + Name());
    }
};

TEST(ComponentTest, OwnerFreesWhatItOwnsLastMadeFirst) {
    destroyed.clear();
    {
        TComponent root(nullptr);
        Probe* a = root.Create<Probe>("A");
        a->Create<Probe>("A1");
        root.Create<Probe>("B");
        EXPECT_EQ(root.ComponentCount(), 2);
        // The lookup ignores case: b finds B.
        EXPECT_EQ(root.FindComponent("b")->Name(), "B");
        EXPECT_EQ(root.FindComponent("A1"), nullptr);  // owned by A, not by root
    }
    // An owner's own destructor runs before its base frees what it owns.
    EXPECT_EQ(destroyed,
              (std::vector<std::string>{"before B", "B", "before A", "A", "before A1", "A1"}));
}

TEST(ComponentTest, FreeingOneComponentLeavesTheOthersListed) {
    destroyed.clear();
    TComponent root(nullptr);
    Probe* a = root.Create<Probe>("A");
    root.Create<Probe>("B");
    root.FreeComponent(a);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"before A", "A"}));
    ASSERT_EQ(root.ComponentCount(), 1);
    EXPECT_EQ(root.Components(0)->Name(), "B");
}

TEST(ComponentTest, MemberComponentLeavesItsOwnersListWhenDestroyed) {
    TComponent root(nullptr);
    {
        // An object on the stack with an owner has to take itself off the owner's list, or root
        // would free it again.
        TComponent member(&root);
        member.SetName("Member");
        EXPECT_EQ(root.FindComponent("MEMBER"), &member);
    }
    EXPECT_EQ(root.ComponentCount(), 0);
}

TEST(ComponentTest, LoadedClearsTheLoadingState) {
    TComponent component(nullptr);
    component.SetState(csLoading, true);
    component.SetState(csReading, true);
    // Ending the reading state leaves csLoading set; it takes Loaded() to clear that.
    component.SetState(csReading, false);
    EXPECT_TRUE(component.InState(csLoading));
    EXPECT_FALSE(component.InState(csReading));
    component.Loaded();
    EXPECT_FALSE(component.InState(csLoading));
}

}  // namespace
}  // namespace kelvadin::framework
