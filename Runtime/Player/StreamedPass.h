#pragma once
// Whether a transfer pass streams every byte of the stored record. Bytes that have no name
// in the stored layout (unnamed switches kept for the record's shape) are visited only by
// these passes; the type-tree pass and readers that go by name never see them.
class StreamWriteTransfer;
class StreamReadTransfer;
class SwappedStreamReadTransfer;

template <class TransferFunction> inline constexpr bool kIsStreamedPass = false;
template <> inline constexpr bool kIsStreamedPass<StreamWriteTransfer> = true;
template <> inline constexpr bool kIsStreamedPass<StreamReadTransfer> = true;
template <> inline constexpr bool kIsStreamedPass<SwappedStreamReadTransfer> = true;
