// A holder of one engine reference: it drops what it holds when it goes out of scope, so an
// early return cannot leak a mesh, a buffer or a file. Release hands the reference on.
#pragma once

#include <utility>

template <class T> class CEngineRef
{
public:
    CEngineRef() = default;
    // Takes over a reference the caller already holds (a new object or a created file).
    explicit CEngineRef(T* object) : m_pObject(object) {}
    CEngineRef(const CEngineRef&) = delete;
    CEngineRef& operator=(const CEngineRef&) = delete;
    CEngineRef(CEngineRef&& other) noexcept : m_pObject(std::exchange(other.m_pObject, nullptr)) {}
    CEngineRef& operator=(CEngineRef&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ~CEngineRef() { Reset(nullptr); }

    void Reset(T* object)
    {
        if (m_pObject)
            m_pObject->drop();
        m_pObject = object;
    }
    // The reference leaves the holder; the caller drops it.
    T* Release() { return std::exchange(m_pObject, nullptr); }
    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }

private:
    T* m_pObject = nullptr;
};
