/*
 * Reads a price series by its key list, then drops the points without a close, so later code can
 * count on `close` holding a value.
 */
#include "Registros/Serie.h"

namespace Json {

Lido<SerieResposta> Codec<SerieResposta>::ler(const QJsonValue& v)
{
    if (!v.isObject())
        return falha(tipoErrado("object"));
    const QJsonObject objeto = v.toObject();
    LeitorCampos leitor(objeto);
    SerieResposta resposta;
    SerieResposta::campos(resposta, leitor);
    if (leitor.erro())
        return falha(*leitor.erro());
    resposta.serie.removeIf([](const SerieResposta::Ponto& p) { return !p.close; });
    return resposta;
}

} // namespace Json
