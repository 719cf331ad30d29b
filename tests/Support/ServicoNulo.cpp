/*
 * Holds the single compiled copy of each null service.
 */
#include "ServicoNulo.h"

template class ServicoNuloDe<CarteiraService>;
template class ServicoNuloDe<ServicoPatrimonio>;
