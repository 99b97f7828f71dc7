#include "Platform/Host/LocalAdAnswers.h"

LocalAdAnswers& GetLocalAdAnswers()
{
    static LocalAdAnswers answers;
    return answers;
}
