// SPDX-License-Identifier: GPL-3.0-or-later
// Time to build one question, for every kind code, and to check one description as "Jouer" does.
#include "description_check.h"
#include "kind_code.h"
#include "question_generator.h"
#include "random_source.h"

#include <benchmark/benchmark.h>

namespace {

Description describe(const QString &code, const QStringList &rules = {})
{
    Description d;
    d.kindCode = code;
    for (int i = 0; i < rules.size(); ++i)
        d.wrongRules[i] = rules[i];
    // Every description gets the same bounds, 11 and 32, so only the kind code and the wrong rules
    // differ between benchmarks.
    d.lowerBound = QStringLiteral("11");
    d.upperBound = QStringLiteral("32");
    return d;
}

void generate(benchmark::State &state, const Description &description)
{
    // With a fixed seed, every run draws the same sequence of questions, so timings compare across
    // runs.
    SeededRandom random(1);
    QuestionGenerator generator(QLocale(QLocale::French, QLocale::France));
    for (auto _ : state) {
        Question q = generator.generate(description, random);
        // DoNotOptimize keeps the result live, so the compiler cannot drop the generation as
        // unused.
        benchmark::DoNotOptimize(q);
    }
}

void check(benchmark::State &state, const Description &description)
{
    for (auto _ : state) {
        auto problems = checkDescription(description);
        benchmark::DoNotOptimize(problems);
    }
}

const QStringList simpleRules{"+ 10", "+ 8", "- 9", "x 2"};
const QStringList compoundRules{"+ 9 + 1", "+ 9 - 10", "+ 9 + 10", "+ 9 - 1"};

void registerAll()
{
    // Each description is built once here and bound into its benchmark, so building it is not
    // timed.
    for (const QString &code : letteredKindCodes())
        benchmark::RegisterBenchmark(("question/" + code).toStdString().c_str(), generate, describe(code));
    // The generic kind "+ 9" is timed twice, with four one-step wrong rules and with four two-step
    // ones, to show what compound rules add.
    benchmark::RegisterBenchmark("question/generic simple rules", generate, describe("+ 9", simpleRules));
    benchmark::RegisterBenchmark("question/generic compound rules", generate, describe("+ 9", compoundRules));
    // Checks are reported in milliseconds, while question building uses the library's default
    // unit.
    benchmark::RegisterBenchmark("check/x e", check, describe("x e"))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check/generic compound rules", check, describe("+ 9", compoundRules))
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    // Benchmarks are registered before Initialize, which reads command-line options such as a
    // filter; then only the matching benchmarks run.
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
