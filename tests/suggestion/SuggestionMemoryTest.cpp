// The heap marker suggestion takes on large and hostile pages, counted by this program's own
// operator new: it runs apart from the other tests so that they keep the usual one.
#include "suggestion/MarkerSuggestion.h"
#include "support/HostilePages.h"
#include "support/RowName.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Take(std::size_t size) noexcept {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) return nullptr;
    const std::size_t held = heldBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (held > peak && !peakBytes.compare_exchange_weak(peak, held)) {
    }
    return block;
}

void Give(void* block) noexcept {
    if (block == nullptr) return;
    heldBytes -= malloc_usable_size(block);
    std::free(block);
}

void* TakeOrThrow(std::size_t size) {
    void* block = Take(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

} // namespace

// Every form the library may call, so that no block is taken by one allocator and given back to
// another (the sanitizers have their own).
void* operator new(std::size_t size) {
    return TakeOrThrow(size);
}
void* operator new[](std::size_t size) {
    return TakeOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void operator delete(void* block) noexcept {
    Give(block);
}
void operator delete[](void* block) noexcept {
    Give(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Give(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Give(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Give(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Give(block);
}

namespace zorvel {
namespace test {

void PrintTo(const PageShape& shape, std::ostream* out) {
    *out << shape.name;
}

} // namespace test
namespace {

constexpr std::size_t kPageSize = std::size_t{1} << 20;

// The most heap held at once while `run` runs, beyond what was held before.
template <typename Run> std::size_t PeakHeapOf(Run run) {
    const std::size_t before = heldBytes.load();
    peakBytes = before;
    run();
    return peakBytes.load() - before;
}

class SuggestionMemory : public ::testing::TestWithParam<test::PageShape> {};

// Whatever the page is made of, the suggestion keeps a few bits per page byte, not a copy of
// the page, let alone a record per character or per link.
TEST_P(SuggestionMemory, StaysUnderTheSizeOfThePage) {
    const std::string page = test::ShapedPage(GetParam(), kPageSize);
    Suggestion suggestion;
    const std::size_t peak = PeakHeapOf([&] {
        suggestion = SuggestMarkers({"exemple.fr/", std::string(test::kShapedHeadline), ""}, page);
    });
    EXPECT_TRUE(suggestion.found);
    EXPECT_EQ(suggestion.link, test::kShapedLink);
    EXPECT_LE(peak, page.size()) << "heap bytes held at the peak, for a page of " << page.size();
}

INSTANTIATE_TEST_SUITE_P(Shapes, SuggestionMemory, ::testing::ValuesIn(test::kPageShapes), test::RowName{});

} // namespace
} // namespace zorvel
