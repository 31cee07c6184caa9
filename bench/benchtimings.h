#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The times of a bench's steps, printed as the median and the worst of each, against a limit
// that either the median or the worst of a step must keep.
class BenchTimings
{
public:
    enum class Judged { ByMedian, ByWorst };

    BenchTimings(const char* stepHeading, double limitMilliseconds, Judged judged, const char* overText)
        : m_stepHeading(stepHeading)
        , m_limit(limitMilliseconds)
        , m_judged(judged)
        , m_overText(overText)
    {
    }

    // Runs the step, then the events it posted, and records the time of both.
    void measure(const char* name, const std::function<void()>& step)
    {
        QElapsedTimer timer;
        timer.start();
        step();
        QCoreApplication::processEvents();
        record(name, double(timer.nsecsElapsed()) / 1e6);
    }
    // A wait that is not the program's work (a delay on purpose) is not held to the limit.
    void record(const char* name, double milliseconds, bool heldToTheLimit = true)
    {
        if (!m_samples.contains(name))
            m_order.push_back(name);
        m_samples[name].push_back(milliseconds);
        if (!heldToTheLimit)
            m_waits.insert(name);
    }
    void print() const
    {
        std::printf("%-44s %10s %10s\n", m_stepHeading, "median ms", "worst ms");
        for (const char* name : m_order) {
            std::vector<double> samples = m_samples.at(name);
            std::sort(samples.begin(), samples.end());
            const double median = samples[samples.size() / 2];
            const double judged = m_judged == Judged::ByMedian ? median : samples.back();
            std::printf("%-44s %10.2f %10.2f%s\n", name, median, samples.back(),
                        judged > m_limit && !m_waits.contains(name) ? m_overText : "");
        }
    }

private:
    const char* m_stepHeading;
    double m_limit;
    Judged m_judged;
    const char* m_overText;
    std::vector<const char*> m_order;
    std::map<std::string, std::vector<double>> m_samples;
    std::set<std::string> m_waits;
};
