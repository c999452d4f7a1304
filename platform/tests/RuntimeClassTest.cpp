/*
 * Checks the run-time class records that the DECLARE and IMPLEMENT macros attach to CObject
 * classes. Four small classes form a chain of three and a separate branch, both rooted in CObject.
 * The tests ask objects for their kind along that chain, create objects from a class record or
 * from a class name, and downcast by kind. Classes are compared by the address of their record, so
 * a lookup by name must yield the very record RUNTIME_CLASS gives.
 */
#include "CObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Three levels: an entity that cannot be created by class, a wall that can, a thick wall that
// can; and a text beside them.
class CRtcEntity : public CObject
{
    DECLARE_DYNAMIC(CRtcEntity)
};

class CRtcWall : public CRtcEntity
{
    DECLARE_DYNCREATE(CRtcWall)
};

class CRtcThickWall : public CRtcWall
{
    DECLARE_DYNCREATE(CRtcThickWall)
};

class CRtcText : public CObject
{
    DECLARE_DYNAMIC(CRtcText)
};
} // namespace

// The second argument has to be the direct C++ base, since the kind tests climb from class to
// class through it: CRtcThickWall, CRtcWall, CRtcEntity, CObject.
IMPLEMENT_DYNAMIC(CRtcEntity, CObject)
IMPLEMENT_DYNCREATE(CRtcWall, CRtcEntity)
IMPLEMENT_DYNCREATE(CRtcThickWall, CRtcWall)
IMPLEMENT_DYNAMIC(CRtcText, CObject)

TEST(RuntimeClass, KindOfFollowsTheBaseChain)
{
    CRtcEntity entity;
    CRtcWall wall;
    CRtcThickWall thick;
    CRtcText text;
    struct Case
    {
        const char* name;
        // A reference, because a CObject held by value would lose the derived class that IsKindOf
        // has to report.
        const CObject& object;
        const CRuntimeClass* cls;
        bool expected;
    } cases[] = {
        {"own class", thick, RUNTIME_CLASS(CRtcThickWall), true},
        {"parent", thick, RUNTIME_CLASS(CRtcWall), true},
        {"grandparent", thick, RUNTIME_CLASS(CRtcEntity), true},
        {"root", thick, RUNTIME_CLASS(CObject), true},
        {"child is not a parent's kind", wall, RUNTIME_CLASS(CRtcThickWall), false},
        {"base is not a derived kind", entity, RUNTIME_CLASS(CRtcWall), false},
        {"sibling branch", text, RUNTIME_CLASS(CRtcEntity), false},
        {"other branch the other way", wall, RUNTIME_CLASS(CRtcText), false},
        {"null class", wall, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.object.IsKindOf(c.cls), c.expected);
    }
    // Through a base pointer the object's own class answers.
    const CObject* asBase = &thick;
    EXPECT_EQ(asBase->GetRuntimeClass(), RUNTIME_CLASS(CRtcThickWall));
    EXPECT_STREQ(asBase->GetRuntimeClass()->m_lpszClassName, "CRtcThickWall");
}

TEST(RuntimeClass, CreatesOnlyDynCreateClasses)
{
    struct Case
    {
        const char* name;
        const CRuntimeClass* cls;
        // False means CreateObject must return null, as it does for a class declared with
        // DECLARE_DYNAMIC alone.
        bool creates;
    } cases[] = {
        {"created class", RUNTIME_CLASS(CRtcWall), true},
        {"created class two levels down", RUNTIME_CLASS(CRtcThickWall), true},
        {"dynamic class only", RUNTIME_CLASS(CRtcEntity), false},
        {"dynamic class beside", RUNTIME_CLASS(CRtcText), false},
        {"root", RUNTIME_CLASS(CObject), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The caller owns the new object, so the pointer frees it at the end of each pass, even
        // when the assertion below leaves the test.
        std::unique_ptr<CObject> object(c.cls->CreateObject());
        ASSERT_EQ(object != nullptr, c.creates);
        if (object)
        {
            // The exact class is compared here: IsKindOf would also accept a thick wall made in
            // place of a wall.
            EXPECT_EQ(object->GetRuntimeClass(), c.cls);
        }
    }
}

TEST(RuntimeClass, FindsClassesByName)
{
    struct Case
    {
        const char* name;
        const char* className;
        const CRuntimeClass* expected;
    } cases[] = {
        {"created class", "CRtcWall", RUNTIME_CLASS(CRtcWall)},
        {"dynamic class", "CRtcEntity", RUNTIME_CLASS(CRtcEntity)},
        {"root", "CObject", RUNTIME_CLASS(CObject)},
        {"names are exact", "crtcwall", nullptr},
        {"unknown", "CRtcDoor", nullptr},
        {"empty", "", nullptr},
        {"null", nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CRuntimeClass::FromName(c.className), c.expected);
    }

    // Creation by name, as a document reads a class name and makes the object.
    std::unique_ptr<CObject> made(CRuntimeClass::FromName("CRtcThickWall")->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CRtcWall)));
}

TEST(RuntimeClass, DowncastOnlyToTheObjectsKind)
{
    CRtcThickWall thick;
    CRtcText text;
    // The thick wall's chain reaches CRtcWall, so the same address comes back; the text's chain
    // goes straight to CObject and gives null.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRtcWall, &thick), &thick);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRtcWall, &text), nullptr);
    // The cast gives the null a class type, which a bare nullptr lacks.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRtcThickWall, static_cast<CObject*>(nullptr)), nullptr);
}
