#pragma once

// Counts what the tool's code does on this thread while a CountedWork lives: the properties it
// looks up or sets by name on its objects (QObject::property and QObject::setProperty, found
// by a walk through the property names of every class of the object), and the heap blocks it
// allocates. Counting work rather than time, a test of a cost cannot fail or pass by the load
// of the machine.
//
// Property look-ups are counted in every build of the test program (its link routes the calls
// of the tool's code through a counter); heap blocks only where the address sanitizer's
// allocator reports them.

#include <QtGlobal>

namespace bms::test {

class CountedWork {
public:
    CountedWork();
    ~CountedWork();
    CountedWork(const CountedWork&) = delete;
    CountedWork& operator=(const CountedWork&) = delete;

    qint64 propertyLookups() const;
    qint64 allocations() const;

    // False in a build whose allocator does not report to the program.
    static bool countsAllocations();
};

}  // namespace bms::test
