#pragma once

#include "CRecordingMessageLog.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ISkinModelExposure.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Vela::AppEngine::Testing
{
// A model, a parser and a factory reporting to one log, reading a model file through both
// passes.
struct CModelFileLoad
{
    // The model hands the timer provider on to its time-driven objects; without one it has none.
    explicit CModelFileLoad(System::ITimerProvider* timerProvider = nullptr)
        : model(timerProvider, nullptr, &log)
    {
    }

    // The model is cleared and deleted while the parser and factory still stand, so that its
    // objects unhook from each other under AddressSanitizer's eye.
    ~CModelFileLoad()
    {
        model.Clear();
        model.DeleteAllObjects();
    }

    // Writes "<MODEL>" + elements + "</MODEL>" at the path and parses it, the identifiers
    // referenced beforehand.
    bool Load(std::string const& path, std::string const& elements, std::vector<std::string> const& references)
    {
        Vela::Testing::WriteFileText(path, "<MODEL>" + elements + "</MODEL>");
        for (std::string const& reference : references)
            model.GetExposure().AddReference(reference.c_str());
        return factory.Parse(path.c_str(), true);
    }

    // The errors and warnings logged, without the passes' information lines.
    std::vector<std::string> Problems()
    {
        std::vector<std::string> lines = log.Take();
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](std::string const& line) { return line.rfind("2 ", 0) == 0; }),
                    lines.end());
        return lines;
    }

    template <class Interface>
    Interface* Find(char const* identifier)
    {
        return FindModelObject<Interface>(model.GetAllObjects(), identifier, false);
    }

    Vela::Testing::CRecordingMessageLog log;
    CSkinModel model;
    CSkinParser parser{&log};
    CSkinModelFactory factory{&log, parser, model, nullptr};
};
}
