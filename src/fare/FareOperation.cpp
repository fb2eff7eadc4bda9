#include "fare/FareOperation.h"

FareOperation::FareOperation(FareIo& io, FareTable& table, RouteState& state)
    : io_(io)
    , table_(table)
    , state_(state)
{
}

void FareOperation::routeSet(int) { }
void FareOperation::DispData(int) { }
void FareOperation::step(int) { }
void FareOperation::displayErase(bool) { }
