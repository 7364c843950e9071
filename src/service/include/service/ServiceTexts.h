/*
 * Holds the French wording of the service channel as constants, with no logic of its own. The
 * constants are inline, so the files that include them share one definition. The text is UTF-8,
 * and HandleServiceReply passes its question through FromUtf8 before asking it.
 */
#pragma once

// The service channel's own texts, in UTF-8 as the program holds text.
namespace zorvel::service_text {

// Asked when a [CONF] reply carries an identifier other than the recorded one. The identifier is
// recorded before the question is put, so answering No does not bring it back for that identifier.
inline constexpr const char* kNewScriptQuestion =
    "Un nouveau fichier de paramétrage (Zorvel.ini) est disponible. \r\n"
    "Souhaitez-vous le télécharger et remplacer celui existant ?\r\n"
    "(Vous pouvez aussi télécharger ce fichier manuellement en cliquant\r\n"
    " sur \"Mettre à jour Zorvel.ini\" dans le menu Configuration accessible en \r\n"
    "cliquant avec le bouton droit sur la fenêtre de Zorvel)";

inline constexpr const char* kUpdateQuestion =
    "Souhaitez-vous télécharger le fichier de paramétrage \"zorvel.ini\" et remplacer celui existant ?";

inline constexpr const char* kUpdateDone = "Mise à jour réussie, vous devez quitter puis relancer Zorvel.";

inline constexpr const char* kNoServiceHost =
    "Aucun service de mise à jour n'est configuré.\r\n"
    "Pour en choisir un, quittez Zorvel, ajoutez à Config.ini la ligne\r\n"
    "ServiceHost=nom de l'hôte (par exemple ServiceHost=127.0.0.1:8080),\r\n"
    "puis relancez Zorvel.";

// Ends without a space, so a version put after it reads as one word.
inline constexpr const char* kAboutTitle = "Zorvel v";
inline constexpr const char* kRightsNotice = "© 2026 Les développeurs de Zorvel. Tous droits réservés.";
inline constexpr const char* kDisclaimer =
    "Nous déclinons toute responsabilité quant à l'utilisation de ce programme. Veuillez notamment "
    "vérifier auprès des responsables des sites web que vous avez le droit d'extraire les "
    "informations de leurs pages.";

inline constexpr const char* kGoToSite = "Aller sur le site ";

} // namespace zorvel::service_text
