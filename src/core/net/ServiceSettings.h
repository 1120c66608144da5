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
//   TRELVANOMIST_GEOCODING_URL          [mapas] geocodificacao_url
//   TRELVANOMIST_GEOCODING_KEY          [mapas] geocodificacao_chave
//   TRELVANOMIST_MAP_TILES              [mapas] tiles_url
//   TRELVANOMIST_POSITION               [mapas] posicao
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
// The geocoding service's base address (its origin: scheme, host and port). Unless set, the central
// service's origin, which is where the stand-in servers answer it.
QString GeocodificacaoUrl();
// The geocoding service's key, sent only when set; never written to a log.
QString GeocodificacaoChave();
// The map tiles' URL template with {z}, {x}, {y} (and optionally {tipo}: "normal", "satelite" or
// "hibrido"); empty unless set: the maps then draw a plain background.
QString MapaTilesUrl();
// A fixed position "latitude,longitude" for a device without a position source, used until one reports.
QString PosicaoFixa();
} // namespace ServiceSettings
