#pragma once

#include <QString>
#include <functional>

class ProgressView;
class TdmServices;
class TdmGlobal;
class TConfig;

// Opens the progress dialog of a transfer ("Aguarde", no buttons) where the user is; called on the main
// thread. The transfer drives it and closes it at its end.
using AbrirProgressoTransferencia = std::function<ProgressView*()>;

// `ScriptManutencao`: runs the maintenance script the maker's support left under the code the user typed,
// and reports the outcome back. A script may start with a clause `SELECT DATABASE "file.db";` naming
// another database of the device (a bare name in the database folder); then comes one of:
//   DOWNLOADDB  the maker's copy of the target replaces it (fetched beside it, checked, then swapped);
//   UPLOADDB    the target goes to the maker's analysis service;
//   UPLOADJSON  the target's per-order backup files go there;
//   SELECT …    the rows, as a JSON array, are the reported result;
//   other SQL   executed on the target.
// True when a query or a statement ran. Transfers run on a pool task and return false at once, showing
// "Efetuando o download" or "Efetuando o upload" with the megabytes moved in the dialog `abrirProgresso`
// opens; `aoTerminar` (main thread) then gets their outcome. The script itself is SQL from the maker's
// service by design; it reaches only databases inside the data root, and may not attach other files.
// Without the clause the target is the factory database open in `global`, whose connections are closed
// around a swap (on the main thread).
bool ScriptManutencao(TdmGlobal& global, TdmServices& servicos, const QString& Codigo,
                      std::function<void(bool)> aoTerminar = {},
                      AbrirProgressoTransferencia abrirProgresso = {});

// The maker's copy of the database `arquivo` (a path inside the database folder) from its file service, as
// the script DOWNLOADDB fetches it: written beside the file, checked as an SQLite file, then swapped in (the
// connections of `telas`, when given, closed around it), the transfer's megabytes shown through `servicos`.
// False, with the file untouched, when it did not arrive whole and sound. On a worker thread.
bool BaixarBancoManutencao(TdmServices& servicos, const TConfig& config, TdmGlobal* telas,
                           const QString& arquivo);

// Reports a script's outcome to the maker's service: {"success": …, "message": …} as `retorno`.
void EnvioRetorno(const TConfig& config, const QString& token, const QString& codigo, bool sucesso,
                  const QString& mensagem);
