#pragma once
// Error texts of loading and unloading asset bundles (the lookups themselves fail silently), each with the bundle's source ("%s":
// the download address or the file path) first.
#define kAssetBundleNotDoneFormat "The asset bundle of '%s' can't be loaded before its download is done."
#define kAssetBundleDownloadFailedFormat "The asset bundle of '%s' can't be loaded: %s"
#define kAssetBundleNotABundleFormat "The data of '%s' is not an asset bundle (it is no Orvex web stream)."
#define kAssetBundleFromCacheFormat                                                                          \
    "The asset bundle of '%s' went into the download cache; bundles are only loaded from downloads kept in " \
    "memory."
#define kAssetBundleNoBundleObjectFormat                                                                     \
    "The asset bundle '%s' can't be loaded: its files hold no AssetBundle object."
#define kAssetBundleFilesInUseFormat                                                                         \
    "The asset bundle '%s' can't be loaded because another asset bundle with the same files ('%s') is "      \
    "already loaded."
#define kAssetBundleNameInUseFormat                                                                          \
    "The asset bundle '%s' is named '%s' like another loaded asset bundle; dependencies on that name find "  \
    "the other one."
#define kAssetBundleFileMissingFormat "The asset bundle file '%s' can't be opened."
#define kAssetBundleFileUnreadableFormat "The asset bundle file '%s' can't be loaded: %s"
