#include "Project/QelMissingModelQuestion.h"

namespace {

QelMissingModelQuestion::Maker &installedMaker()
{
    static QelMissingModelQuestion::Maker maker;
    return maker;
}

} // namespace

std::unique_ptr<QelMissingModelQuestion> QelMissingModelQuestion::Make()
{
    const Maker &maker = installedMaker();
    return maker ? maker() : nullptr;
}

QelMissingModelQuestion::Maker QelMissingModelQuestion::SetMaker(const Maker &maker)
{
    Maker previous = installedMaker();
    installedMaker() = maker;
    return previous;
}
