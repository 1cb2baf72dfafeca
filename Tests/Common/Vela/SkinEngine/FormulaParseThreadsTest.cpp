#include "Vela/SkinEngine/CFunctionFormulaBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
// Parse engines are shared by every thread between parses; threads that build at once must
// each get an engine of their own, and each its own formula's function.
TEST(FormulaParseThreadsTest, ThreadsBuildingAtOnceEachGetTheirOwnFormula)
{
    constexpr int kThreads = 4;
    constexpr int kBuilds = 200;
    std::atomic<bool> go{false};
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                while (!go.load(std::memory_order_acquire))
                    std::this_thread::yield();
                // Each thread adds its own number, and one build in four fails on purpose.
                std::string const formula = "x * 2 + " + std::to_string(t);
                for (int i = 0; i < kBuilds; ++i)
                {
                    if (i % 4 == 3)
                    {
                        wrong[t] += Vela::SkinEngine::BuildFunctionFromFormula("x * (2 +", "x") != nullptr;
                        continue;
                    }
                    std::unique_ptr<Vela::Math::IFunction> const function =
                        Vela::SkinEngine::BuildFunctionFromFormula(formula.c_str(), "x");
                    wrong[t] += function == nullptr || function->Evaluate(i) != i * 2.0 + t;
                }
            });
    }
    go.store(true, std::memory_order_release);
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 0; t < kThreads; ++t)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(0, wrong[t]);
    }
}
}
}
