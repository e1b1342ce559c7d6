/*
 * Runs the calculation behind Disegna on a circuit state, and turns failures and the executable's
 * path into the texts that the error boxes and the window title show.
 */
#include "win/ProgramStandIn.h"

#include "base/Failures.h"
#include "calc/Circuit.h"
#include "numtext/NumText.h"
#include "plot/ResultTexts.h"

DisegnaResults RunDisegna(CircuitState& state, const std::string& lText, const std::string& pText) {
    SetCircuitConstants(state);
    state.L = ReadReal(lText);
    state.p = ReadReal(pText);
    SolveAndSample(state);
    RoundPhaseDegrees(state);
    return {AmplitudeText(state.Ymax), PhaseText(state.PhiDeg), ResultsAnnouncement(state)};
}

FailureDescription DescribeCurrentFailure() {
    try {
        // Rethrows the exception being handled so that it can be sorted by type; outside a catch
        // block, the bare throw calls std::terminate.
        throw;
    } catch (const Exception& failure) {
        return {failure.ClassName(), failure.Message()};
    } catch (const std::exception& failure) {
        return {"Exception", failure.what()};
    } catch (...) {
        return {"Exception", "Unknown failure"};
    }
}

std::string ErrorBoxText(const std::string& message) {
    return message + ".";
}

std::string StartupFailureText(const FailureDescription& failure,
                               const std::string& executableFileName, const std::string& where) {
    return "Exception " + failure.className + " in module " + executableFileName + " at " + where +
           ".\n" + failure.message + ".";
}

std::string TitleFromExecutablePath(const std::string& path, char separator,
                                    std::string (*lowerCase)(const std::string&)) {
    // With no separator, rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept. For
    // example, "C:\Apps\ABC.EXE" gives "ABC", then "Abc"; everything from the first dot on is
    // dropped.
    std::string title = path.substr(path.rfind(separator) + 1);
    title = title.substr(0, title.find('.'));
    if (title.size() > 1) {
        // The first character, whole in UTF-8, keeps its case.
        std::size_t first = 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the first character's
        // continuation bytes are skipped and keep their case.
        while (first < title.size() && (static_cast<unsigned char>(title[first]) & 0xC0) == 0x80)
            ++first;
        title = title.substr(0, first) + lowerCase(title.substr(first));
    }
    return title;
}
