// The place of a replaceable process-wide service: tests and the desktop put theirs in with
// Set, and null puts back the default, a Default made for the slot, which each service's file
// names (a silent one, one that reports on standard error, one that keeps what it is given).
#pragma once

#include <utility>

template <class Service, class Default> class CServiceSlot
{
public:
    static Service& Get() { return *s_current; }
    // Puts service in place (null: the default); returns the one in place before.
    static Service* Set(Service* service)
    {
        return std::exchange(s_current, service ? service : &s_default);
    }

private:
    static inline Default s_default;
    // Set before any code runs (the default's address is a constant), whatever order the
    // program's other globals are made in.
    static inline Service* s_current = &s_default;
};
