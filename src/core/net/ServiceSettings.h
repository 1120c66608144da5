#pragma once

#include <QString>

// Installation values of the maker's central service that must stay out of the code: its base URL
// (ending in "/services/index.php/"), the marker mixed into the error report's key and the maintenance
// service account. Each comes from the environment first, then from "servicos.ini" in the data root:
//   TRELVANOMIST_CENTRAL_URL            [central] url
//   TRELVANOMIST_ERROR_MARKER           [central] marcador
//   TRELVANOMIST_MAINTENANCE_CNPJ       [manutencao] cnpj
//   TRELVANOMIST_MAINTENANCE_PASSWORD   [manutencao] senha
//   TRELVANOMIST_CATALOG_DEADLINE_MIN   [catalogo] prazo_minutos
//   TRELVANOMIST_PARALLEL_DOWNLOADS     [catalogo] downloads_simultaneos
// A missing value reads as empty; requests to an empty base fail like an unreachable server.
namespace ServiceSettings {
QString CentralUrl();
// Makes `url` the central service of the data root (servicos.ini).
void GravarCentralUrl(const QString& url);
// The marker, or MarcadorErrosPadrao when none is set.
QString MarcadorErros();
// The marker of a demo installation; the stand-in servers default to the same one, so the demo's error
// reports are accepted.
QString MarcadorErrosPadrao();
QString ManutencaoCNPJ();
QString ManutencaoSenha();
// How long a catalogue run may wait for the gateway's builds, polls and files before it gives up (30 minutes
// unless set).
int PrazoAtualizacaoMinutos();
// How many media files a catalogue run fetches at the same time (4 unless set; 1 fetches them one by one).
int DownloadsSimultaneos();
} // namespace ServiceSettings
