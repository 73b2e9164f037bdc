# Lets troff break a line between two CJK characters, as it breaks at spaces elsewhere: a
# Chinese sentence has no spaces, and without break points troff warns "can't break line"
# and runs the text past the margin. Requests (lines starting with "." or "'") stay as they are.
use strict;
use warnings;
use utf8;
binmode STDIN, ':encoding(UTF-8)';
binmode STDOUT, ':encoding(UTF-8)';
while (my $line = <STDIN>) {
    $line =~ s/([\x{3000}-\x{9FFF}\x{FF00}-\x{FFEF}])(?=[^\n，。：；、）」』！？])/$1\\:/g unless $line =~ /^[.']/;
    print $line;
}
