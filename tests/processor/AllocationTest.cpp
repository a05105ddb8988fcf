// Counts every heap allocation made on the test's own thread while a counter is armed:
// global operator new, and also malloc, calloc and realloc, because JUCE's audio buffers
// and filter state take their memory with malloc, not with new. This binary replaces the
// global allocation functions, so it holds nothing but these tests.

#include "ProcessorTestSupport.h"

#include <cstdlib>
#include <iterator>
#include <new>
#include <vector>

// glibc's own allocator, which the replacements below forward to.
extern "C"
{
// The replacement malloc, calloc and realloc below forward here rather than to the names they
// replace, which would call themselves.
void* __libc_malloc (size_t) noexcept;
void* __libc_calloc (size_t, size_t) noexcept;
void* __libc_realloc (void*, size_t) noexcept;
void __libc_free (void*) noexcept;
}

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0;

void countAllocation() noexcept
{
    if (counting)
        ++allocations;
}

// A zero-size request takes one byte so that each new returns a distinct non-null pointer; the
// count comes from the replaced malloc, so none is added here.
void* allocate (std::size_t size)
{
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    void* memory = nullptr;
    // posix_memalign needs a power of two that is a multiple of sizeof(void*), so smaller
    // alignments are raised: 4 becomes 8 where pointers are 8 bytes.
    const auto boundary = juce::jmax (sizeof (void*), static_cast<std::size_t> (alignment));
    if (posix_memalign (&memory, boundary, size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();
    // posix_memalign is not among the replaced functions, so the count is taken here.
    countAllocation();
    return memory;
}

// Arms the counter for its lifetime; allocations on other threads are not counted.
class AllocationCounter
{
public:
    AllocationCounter()
    {
        // Construction resets the one per-thread count, so a counter armed inside another restarts
        // the outer one's count too, and the destruction of either disarms both.
        allocations = 0;
        counting = true;
    }

    ~AllocationCounter()
    {
        counting = false;
    }

    int count() const
    {
        return allocations;
    }
};
} // namespace

extern "C"
{
// Defined under the C library's names, these take the place of its malloc, calloc and realloc for
// the whole program, library code included.
void* malloc (size_t size) noexcept
{
    countAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size) noexcept
{
    countAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* memory, size_t size) noexcept
{
    countAllocation();
    return __libc_realloc (memory, size);
}

// Freeing is not counted; only allocations are.
void free (void* memory) noexcept
{
    __libc_free (memory);
}
}

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
// The nothrow forms return null on failure instead of throwing, and are counted through malloc.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}
void* operator new[] (std::size_t size, std::align_val_t alignment)
{
    return allocateAligned (size, alignment);
}

// Every delete form ends in free, which also releases memory from posix_memalign.
void operator delete (void* memory) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::size_t) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free (memory);
}
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free (memory);
}

namespace
{
// One processing path: mix in percent and an oversampling mode, which the case names below label
// host rate for 0, x2 for 1 and x4 for 2.
struct PathCase
{
    const char* name;
    float mix;
    int oversampleMode;
};

int allocationsInProcessBlock (QuorvaneAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    // The MIDI buffer is made before the counter is armed, so only processBlock's own allocations
    // are counted.
    juce::MidiBuffer midi;
    AllocationCounter counter;
    processor.processBlock (buffer, midi);
    return counter.count();
}
} // namespace

TEST (AllocationCounter, SeesNewAndMalloc)
{
    // The volatile pointer keeps the compiler from removing the allocations.
    void* volatile escaped = nullptr;
    int newCount = 0;
    int mallocCount = 0;

    {
        AllocationCounter counter;
        // new goes through allocate to the replaced malloc, so it counts once, not twice.
        auto* number = new int (3);
        escaped = number;
        newCount = counter.count();
        escaped = std::malloc (16);
        mallocCount = counter.count() - newCount;
        std::free (escaped);
        delete number;
    }

    EXPECT_EQ (newCount, 1);
    EXPECT_EQ (mallocCount, 1);
}

// Shows that the counter catches a real audio-thread allocation: a block longer than the
// host promised makes the dry buffer grow.
TEST_F (ProcessorTest, CounterSeesTheDryBufferGrow)
{
    QuorvaneAudioProcessor processor;
    setParameter (processor, ParameterIds::mix, 50.0f);
    processor.prepareToPlay (48000.0, 256);

    auto small = makeSignal (2, 256);
    // The first 256-sample block is not checked; only the 512-sample block, beyond the prepared
    // size, must show an allocation.
    allocationsInProcessBlock (processor, small);
    auto large = makeSignal (2, 512);
    EXPECT_GT (allocationsInProcessBlock (processor, large), 0);
}

// Everything a user or host switches while playing, from the very first block on.
TEST_F (ProcessorTest, ProcessBlockAllocatesNothingFromTheFirstBlockThroughEverySwitch)
{
    struct Step
    {
        float mix;
        int oversampleMode;
        int numChannels;
        int numSamples;
    };

    // Changes settings between blocks: mix among 0, 50 and 100, every mode, mono and stereo, and
    // block lengths 0, 1, 64, 300 and 512, none beyond the prepared 512.
    const Step steps[] = {
        { 100.0f, 0, 1, 512 }, { 50.0f, 0, 1, 512 }, { 50.0f, 0, 2, 512 }, { 100.0f, 1, 2, 64 },
        { 50.0f, 1, 2, 512 },  { 50.0f, 2, 2, 512 }, { 50.0f, 2, 1, 300 }, { 100.0f, 2, 2, 512 },
        { 50.0f, 0, 2, 1 },    { 0.0f, 2, 2, 512 },  { 50.0f, 1, 1, 512 }, { 100.0f, 0, 2, 512 },
        { 50.0f, 2, 2, 0 },    { 50.0f, 1, 2, 512 }, { 50.0f, 0, 1, 512 }, { 50.0f, 0, 2, 512 },
    };

    for (const auto firstMode : { 0, 1, 2 })
    {
        SCOPED_TRACE ("first mode " + std::to_string (firstMode));
        QuorvaneAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);

        // A leading stereo blend block puts each mode first in turn, so the very first
        // processBlock is checked on every mode.
        std::vector<Step> sequence { { 50.0f, firstMode, 2, 512 } };
        sequence.insert (sequence.end(), std::begin (steps), std::end (steps));

        // offset grows by each block's length and is handed to makeSignal for the next block.
        int offset = 0;
        for (const auto& step : sequence)
        {
            SCOPED_TRACE ("mix " + std::to_string (step.mix) + ", mode " + std::to_string (step.oversampleMode)
                          + ", channels " + std::to_string (step.numChannels) + ", samples "
                          + std::to_string (step.numSamples));
            // Parameters and buffers are set up outside allocationsInProcessBlock, so only the
            // block's processing is counted.
            setParameter (processor, ParameterIds::mix, step.mix);
            setParameter (processor, ParameterIds::oversampleMode, static_cast<float> (step.oversampleMode));
            auto buffer = makeSignal (step.numChannels, step.numSamples, offset);
            offset += step.numSamples;
            EXPECT_EQ (allocationsInProcessBlock (processor, buffer), 0);
        }
    }
}

TEST_F (ProcessorTest, ProcessBlockAllocatesNothingAfterTheFirstBlockOnEachPath)
{
    const PathCase cases[] = {
        { "gain only", 0.0f, 0 },       { "host rate, blend", 50.0f, 0 }, { "host rate, fully wet", 100.0f, 0 },
        { "x2, blend", 50.0f, 1 },      { "x2, fully wet", 100.0f, 1 },   { "x4, blend", 50.0f, 2 },
        { "x4, fully wet", 100.0f, 2 },
    };

    for (const auto& c : cases)
        for (const auto numChannels : { 1, 2 })
        {
            SCOPED_TRACE (std::string (c.name) + ", channels " + std::to_string (numChannels));
            QuorvaneAudioProcessor processor;
            setParameter (processor, ParameterIds::mix, c.mix);
            setParameter (processor, ParameterIds::oversampleMode, static_cast<float> (c.oversampleMode));
            processor.prepareToPlay (48000.0, 512);

            auto warmUp = makeSignal (numChannels, 512);
            // The warm-up block goes unchecked; this test allows allocation in a path's first
            // block and checks the four blocks after it, an empty one among them.
            allocationsInProcessBlock (processor, warmUp);

            for (const auto numSamples : { 512, 100, 0, 512 })
            {
                auto buffer = makeSignal (numChannels, numSamples, 512);
                EXPECT_EQ (allocationsInProcessBlock (processor, buffer), 0) << numSamples << " samples";
            }
        }
}
