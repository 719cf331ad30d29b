#pragma once

// The process-wide hidden-values switch. The preferences are its one writer;
// everything that writes money or quantities reads it once per text and
// passes it to Formato as `oculto`. Each read and write is one atomic access,
// so any thread may read it.
namespace Privacidade {

bool ativo();
void definir(bool ativo);

} // namespace Privacidade
