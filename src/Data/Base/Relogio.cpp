/*
 * Supplies a `Relogio` that reads the machine's time anew at each call.
 */
#include "Base/Relogio.h"

Relogio Relogios::sistema()
{
    return [] { return QDateTime::currentDateTimeUtc(); };
}
