// refused by -Wconversion: a float of seconds loses its milliseconds after about three hours
float Seconds(double time) {
  return time;
}
