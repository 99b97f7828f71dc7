#pragma once
// The local game service's file, UTF-8 text, one record a line, fields split by tabs and
// escaped as TextFields.h says:
//   OrvexGameService 1
//   player <alias> <player ID> <underage 0|1>
//   description <identifier> <title> <achieved text> <unachieved text> <hidden 0|1> <points>
//   achievement <identifier> <percent> <last reported, seconds since 1970>
//   score <category> <value> <date, seconds since 1970> <player ID>
//   end <record count>
// The closing count catches a file cut short.
#include <string>
#include <string_view>

struct GameServiceData;

std::string SerializeGameServiceData(const GameServiceData& data);
// An empty text on success, else what is wrong and on which line; data is then empty.
std::string ParseGameServiceData(std::string_view content, GameServiceData* data);
