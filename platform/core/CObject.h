// CObject with run-time class information: class name, kind-of tests and creation by class
// or by class name. One registry of run-time classes serves the whole process.
#pragma once

#include "PlatformApi.h"

class CObject;

struct VLCR_PLATFORM_API CRuntimeClass
{
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)(); // null for classes that cannot be created by class
    const CRuntimeClass* m_pBaseClass;

    // A new object of this class (the caller owns it), or null when the class has no creator.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The registered class of this name, or null.
    static const CRuntimeClass* FromName(const char* className);
};

// Adds a class to the process-wide registry when its module loads.
struct VLCR_PLATFORM_API CRuntimeClassRegistration
{
    explicit CRuntimeClassRegistration(const CRuntimeClass* cls);
};

class VLCR_PLATFORM_API CObject
{
public:
    static const CRuntimeClass classCObject;

    virtual ~CObject();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* cls) const;

protected:
    CObject() = default;
    // Objects of the class library are not copied by assignment (Copy members exist where needed).
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                           \
public:                                                                                       \
    static const CRuntimeClass class##class_name;                                             \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                         \
    DECLARE_DYNAMIC(class_name)                                                               \
    static CObject* CreateObject();

#define VLCR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, creator)                     \
    const CRuntimeClass class_name::class##class_name = {#class_name, creator,                \
                                                         RUNTIME_CLASS(base_class_name)};     \
    static const CRuntimeClassRegistration s_register##class_name(RUNTIME_CLASS(class_name)); \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                        \
    VLCR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                      \
    CObject* class_name::CreateObject() { return new class_name; }                            \
    VLCR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)

// The object as the given class when it is of that kind, else null.
template <class T>
T* DynamicDowncast(CObject* object, const CRuntimeClass* cls)
{
    return object && object->IsKindOf(cls) ? static_cast<T*>(object) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object)                                                  \
    DynamicDowncast<class_name>(object, RUNTIME_CLASS(class_name))
